# The sources that the entry facts (loanword/internal/entry_facts_data.cc)
# are worked out from: the spelling alignment, the compound split, the
# dictionary and its lookup, and their generator. The facts record the
# SHA-256 of these files together; the build checks it, so that a change to
# any of them stops the build until the facts are written anew, rather than
# leaving them behind unseen.
#
#   cmake -DROOT=DIR -P tools/entry_facts_sources.cmake
#       prints the SHA-256 of the sources under DIR (scripts/generate-entry-facts)
#   cmake -DROOT=DIR -DFACTS=FILE -DSTAMP=FILE -P tools/entry_facts_sources.cmake
#       fails, saying what to do, where FILE records another; else writes STAMP

set(ROMIFY_ENTRY_FACTS_SOURCES
    lexicon/arpabet.cc
    lexicon/arpabet.h
    lexicon/internal/dictionary_blocks.cc
    lexicon/internal/dictionary_blocks.h
    lexicon/internal/dictionary_data.cc
    lexicon/internal/dictionary_data.h
    lexicon/internal/pronouncing_dictionary_data.cc
    lexicon/internal/pronouncing_dictionary_data.h
    lexicon/pronouncing_dictionary.cc
    lexicon/pronouncing_dictionary.h
    loanword/compound_words.cc
    loanword/compound_words.h
    loanword/spelling_alignment.cc
    loanword/spelling_alignment.h
    tools/entry_facts_generator.cc)

if(CMAKE_SCRIPT_MODE_FILE)
  # Each file's SHA-256 and name, a line each, then the SHA-256 of the lines.
  set(lines "")
  foreach(source IN LISTS ROMIFY_ENTRY_FACTS_SOURCES)
    file(SHA256 "${ROOT}/${source}" hash)
    string(APPEND lines "${hash}  ${source}\n")
  endforeach()
  string(SHA256 sources_hash "${lines}")
  if(NOT DEFINED FACTS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${sources_hash}")
    return()
  endif()
  file(STRINGS "${FACTS}" recorded REGEX "^// Sources: [0-9a-f]+$")
  if(NOT recorded STREQUAL "// Sources: ${sources_hash}")
    message(FATAL_ERROR
            "loanword/internal/entry_facts_data.cc was worked out from other sources than "
            "these (tools/entry_facts_sources.cmake lists them): run scripts/generate-entry-facts "
            "to write it anew, then build again.")
  endif()
  file(TOUCH "${STAMP}")
endif()
