# The manual page, the software centre's metadata and the Debian package of an installed copy.
# Included after the install rules of the program.

set(TRAINER_APP_ID "ru.trenazhyor_scheta.trainer" CACHE STRING "AppStream id of the program")
# Where the program's pages and its screenshots are published; the metadata names the pictures
# of docs/screenshots under it.
set(TRAINER_HOMEPAGE "https://trenazhyor-scheta.example" CACHE STRING "Home page of the program")
set(TRAINER_RELEASE_DATE "2027-01-04")

configure_file(${CMAKE_SOURCE_DIR}/dist/trainer.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${TRAINER_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/trainer.1.in ${CMAKE_BINARY_DIR}/dist/trainer.1 @ONLY)

# Debian's manual pages are compressed; -n keeps the archive the same from build to build.
find_program(TRAINER_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/trainer.1.gz
                   COMMAND ${TRAINER_GZIP} -9nc ${CMAKE_BINARY_DIR}/dist/trainer.1 >
                           ${CMAKE_BINARY_DIR}/dist/trainer.1.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/dist/trainer.1 VERBATIM)
add_custom_target(trainer_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/trainer.1.gz)

install(FILES ${CMAKE_BINARY_DIR}/dist/trainer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TRAINER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# cpack -G DEB in the build folder makes trainer_VERSION_ARCH.deb. Its dependencies are read off
# the program and its sound module by dpkg-shlibdeps; what they load at run time without linking
# it (the window system's plugin ships with Qt's GUI library; the fonts the skin writes in) is
# named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trainer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The trainer's developers")
set(CPACK_PACKAGE_CONTACT "The trainer's developers <trainer@trenazhyor-scheta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculation trainer for school children")
set(CPACK_PACKAGE_DESCRIPTION
    "Four exercises in mental arithmetic for children of seven to ten, with a Russian interface:\n"
    "putting signs between numbers, placing brackets, finding every number a few digits make\n"
    "against the clock, and a game of falling examples. Each child keeps their own records and\n"
    "stickers; teachers print worksheets with answer keys.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRAINER_HOMEPAGE})
include(CPack)
