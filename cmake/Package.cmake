# cpack -G DEB: tidewell_<version>_<arch>.deb with the program, its manual page and its bash
# completion (everything cmake/Install.cmake installs).
set(CPACK_PACKAGE_NAME tidewell)
set(CPACK_PACKAGE_VENDOR "The Tidewell developers")
set(CPACK_PACKAGE_CONTACT "Tidewell developers <tidewell@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian's extended description: lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Tidewell compiles a plain news text file into a framed ANSI screen and a\n\
code page 437 ASCII screen for the callers of a bulletin-board system, keeps\n\
its settings with a full-screen configuration editor and appends every run\n\
to an activity log.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read from the program itself (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# VIEW -PNG reads its glyphs from the console's VGA font and GNU Unifont at run time; without them
# it still draws, with boxes for the glyphs it lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "console-setup-linux, unifont")
# Debian keeps manual pages and the change log gzipped; they are compressed before packaging.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GzipManualPages.cmake)
include(CPack)
