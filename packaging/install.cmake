# What `cmake --install` puts where, and the Debian package made of it.
#
#   bin/romify                     the program                  (component runtime)
#   share/man/man1/romify.1        its manual page              (component runtime)
#   lib/libromify.a                the library                  (component development)
#   include/romify/                its public headers           (component development)
#   lib/cmake/romify/              find_package(romify): romify::romify
#   lib/pkgconfig/romify.pc        pkg-config --cflags --libs romify

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ROMIFY_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/romify)

install(TARGETS romify RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES doc/romify.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

install(TARGETS romify_lib EXPORT romifyTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES romify.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify COMPONENT development)
install(FILES letter_to_sound/rule.h letter_to_sound/rule_matcher.h letter_to_sound/rule_trace.h
              letter_to_sound/scan_records.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/letter_to_sound COMPONENT development)
install(FILES romaji/romaji_assembly.h romaji/syllable_mapping.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/romify/romaji COMPONENT development)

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

# `cpack -G DEB`: the program and its manual page, under /usr.
set(ROMIFY_MAINTAINER "The romify developers <romify@invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME romify)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English text to Japanese-style romaji")
set(CPACK_PACKAGE_DESCRIPTION "romify turns English text into a Japanese-style romanisation \
of how it sounds, so that computer gives konpyu^ta^. Each operand gives one line of romaji.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ROMIFY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies that the program needs, as dpkg-shlibdeps finds them: none
# for the statically linked release build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
