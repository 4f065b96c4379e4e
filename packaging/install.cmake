# What `cmake --install` puts where, and the Debian package made of it.
#
#   bin/romify                     the program                  (component runtime)
#   bin/romify-kana                the katakana filter          (component runtime)
#   share/man/man1/romify.1.gz     their manual pages           (component runtime)
#   share/man/man1/romify-kana.1.gz
#   lib/libromify.a                the library                  (component development)
#   include/romify/                its public headers           (component development)
#   lib/cmake/romify/              find_package(romify): romify::romify
#   lib/pkgconfig/romify.pc        pkg-config --cflags --libs romify
#   share/doc/romify/              LICENSE and CHANGELOG.md     (component docs)
#
# Two Debian packages: romify, the runtime component, and romify-dev, the
# development component; each with, from a component that a full install
# leaves out (debian, debian-dev), what Debian asks of a package: its
# share/doc/<package>/ with copyright, changelog.gz and changelog.Debian.gz,
# and its lintian overrides.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ROMIFY_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/romify)

install(TARGETS romify romify-kana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/doc/romify.1.gz ${PROJECT_BINARY_DIR}/doc/romify-kana.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

install(TARGETS romify_lib EXPORT romifyTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES romify.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify COMPONENT development)
install(FILES letter_to_sound/rule.h letter_to_sound/rule_matcher.h letter_to_sound/rule_trace.h
              letter_to_sound/scan_records.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/letter_to_sound COMPONENT development)
install(FILES romaji/katakana.h romaji/romaji_assembly.h romaji/syllable_mapping.h
              romaji/syllable_table.h romaji/syllable_trace.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/romaji COMPONENT development)
install(FILES pipeline/convert.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/pipeline COMPONENT development)
install(FILES text/tokens.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/text
        COMPONENT development)
install(FILES lexicon/user_lexicon.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/lexicon
        COMPONENT development)
install(FILES loanword/convention_set.h loanword/loanword_reading.h loanword/word_reading.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/loanword COMPONENT development)
install(FILES kana/hepburn.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/kana
        COMPONENT development)

install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT docs)

install(EXPORT romifyTargets NAMESPACE romify:: DESTINATION ${ROMIFY_CMAKE_DIR}
        COMPONENT development)
configure_package_config_file(packaging/romifyConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/romifyConfig.cmake
                              INSTALL_DESTINATION ${ROMIFY_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/romifyConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/romifyConfig.cmake
              ${PROJECT_BINARY_DIR}/romifyConfigVersion.cmake
        DESTINATION ${ROMIFY_CMAKE_DIR} COMPONENT development)

# The pkg-config file finds the prefix from its own place, so that it holds
# wherever --prefix puts it.
file(RELATIVE_PATH ROMIFY_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(packaging/romify.pc.in ${PROJECT_BINARY_DIR}/romify.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/romify.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)

# `cpack -G DEB`: the program and its manual page, under /usr. A packager
# sets ROMIFY_MAINTAINER to a real name and address.
set(ROMIFY_MAINTAINER "The romify developers <romify@invalid>"
    CACHE STRING "The Maintainer field of the Debian package and its changelog")
set(ROMIFY_DEB_RELEASE 1 CACHE STRING "The Debian revision of the package")
set(ROMIFY_DEB_VERSION ${PROJECT_VERSION}-${ROMIFY_DEB_RELEASE})

# The package's changelog, dated at noon on the release date.
execute_process(COMMAND date -u -R -d "${ROMIFY_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ROMIFY_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
configure_file(packaging/changelog.Debian.in ${debian_dir}/changelog.Debian @ONLY)
configure_file(CHANGELOG.md ${debian_dir}/changelog COPYONLY)
add_custom_command(OUTPUT ${debian_dir}/changelog.Debian.gz ${debian_dir}/changelog.gz
                   COMMAND gzip -9nkf ${debian_dir}/changelog.Debian ${debian_dir}/changelog
                   DEPENDS ${debian_dir}/changelog.Debian ${debian_dir}/changelog)
add_custom_target(romify_debian_changelogs ALL
                  DEPENDS ${debian_dir}/changelog.Debian.gz ${debian_dir}/changelog.gz)
install(FILES packaging/copyright ${debian_dir}/changelog.gz ${debian_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/romify COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME romify COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/copyright ${debian_dir}/changelog.gz ${debian_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/romify-dev COMPONENT debian-dev EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides-dev
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME romify-dev
        COMPONENT debian-dev EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME romify)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ROMIFY_DEB_RELEASE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime debian development debian-dev)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ROMIFY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# Each package's description follows the synopsis of both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English text to Japanese-style romaji and katakana")
# romify: the programs and their manual pages. The dependencies that they
# need, as dpkg-shlibdeps finds them: none for the statically linked release
# build.
set(CPACK_DEBIAN_ROMIFY_PACKAGE_NAME romify)
set(CPACK_DEBIAN_ROMIFY_PACKAGE_SECTION text)
set(CPACK_DEBIAN_ROMIFY_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ROMIFY_DESCRIPTION "romify turns English text into a Japanese-style romanisation of how it
sounds, through fixed letter-to-sound rules and a syllable table: computer
gives konpyu^ta^. romify-kana writes English in katakana as Japanese writes
its loanwords, from the CMU Pronouncing Dictionary, a table of loanwords and
the rules, for operands or as a filter of standard input.")

# romify-dev: the static library, its headers, and the CMake and pkg-config
# files that find them.
set(CPACK_DEBIAN_ROMIFY-DEV_PACKAGE_NAME romify-dev)
set(CPACK_DEBIAN_ROMIFY-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_ROMIFY-DEV_DESCRIPTION "The development files of the romify library: English text to a
Japanese-style romanisation of how it sounds, its katakana, and the
loanword reading of English in katakana, as plain C++20 functions. This
package holds the static library, its headers under /usr/include/romify,
and the CMake package and pkg-config file that find it.")

include(CPack)
cpack_add_component_group(romify)
cpack_add_component_group(romify-dev)
cpack_add_component(runtime GROUP romify)
cpack_add_component(debian GROUP romify)
cpack_add_component(development GROUP romify-dev)
cpack_add_component(debian-dev GROUP romify-dev)
