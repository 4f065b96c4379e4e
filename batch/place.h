#ifndef ROMIFY_BATCH_PLACE_H_
#define ROMIFY_BATCH_PLACE_H_

#include <cstddef>

namespace romify::batch {

// Where a text came from, for the messages about it: "line 3" of standard
// input or "argument 2" of the command line, counted from 1.
struct Place {
  const char* kind;
  std::size_t number;
};

}  // namespace romify::batch

#endif  // ROMIFY_BATCH_PLACE_H_
