#ifndef ROMIFY_TEXT_VERBATIM_H_
#define ROMIFY_TEXT_VERBATIM_H_

#include <cstddef>
#include <string_view>

namespace romify::text {

// Text that a reading keeps as it stands rather than reading its words:
// a URL ("https://example.com/a?b=1", "www.example.com"), an e-mail address
// ("ann@example.com"), a file path ("/usr/bin/env", "./configure",
// "~/notes.txt") and a dotted identifier ("node.js",
// "fetch.writeCommitGraph", "example.com": letters, a full stop and a
// letter straight after). Where one starts at `text[at]` (and `at` starts a
// word: no letter or digit stands before it), the end of it: up to the next
// white space, less the marks that end a sentence or a clause after it
// (. , ; : ! ? and a closing bracket or quote); 0 where none starts there.
//   verbatim_end("see node.js.", 4) gives 11, before the full stop.
std::size_t verbatim_end(std::string_view text, std::size_t at);

}  // namespace romify::text

#endif  // ROMIFY_TEXT_VERBATIM_H_
