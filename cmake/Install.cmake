# cmake --install: the program, its manual page (made from doc/tidewell.1.in with the version;
# "man ./tidewell.1" in the build folder shows it) and its bash completion.
include(GNUInstallDirs)
configure_file(doc/tidewell.1.in tidewell.1 @ONLY)
# The installed program carries no symbols or debug information: "cmake --install" strips it as
# "--strip" would, unless TIDEWELL_INSTALL_STRIP is off.
option(TIDEWELL_INSTALL_STRIP "Strip the program when it is installed" ON)
if(TIDEWELL_INSTALL_STRIP)
  install(CODE "if(NOT CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()
install(TARGETS tidewell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tidewell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright and the change log, where Debian keeps a package's (the package gzips the log).
configure_file(doc/debian/changelog.in changelog @ONLY)
install(FILES doc/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tidewell)

# The completion goes where bash-completion looks for it, as its pkg-config file says (under this
# installation's prefix), else to the same place under share/.
set(TIDEWELL_BASH_COMPLETION_DIR "" CACHE PATH
    "Where the bash completion is installed (empty: as bash-completion's pkg-config file says)")
set(bash_completion_dir "${TIDEWELL_BASH_COMPLETION_DIR}")
if(NOT bash_completion_dir)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    execute_process(
      COMMAND ${PKG_CONFIG_EXECUTABLE} --define-variable=prefix=${CMAKE_INSTALL_PREFIX}
              --define-variable=datadir=${CMAKE_INSTALL_FULL_DATADIR}
              --variable=completionsdir bash-completion
      OUTPUT_VARIABLE bash_completion_dir
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT bash_completion_dir)
  set(bash_completion_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()
# Under the prefix it stays relative, so that "cmake --install --prefix" moves it along.
cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${bash_completion_dir}" NORMALIZE under_prefix)
if(IS_ABSOLUTE "${bash_completion_dir}" AND under_prefix)
  file(RELATIVE_PATH bash_completion_dir "${CMAKE_INSTALL_PREFIX}" "${bash_completion_dir}")
endif()
install(FILES completions/tidewell DESTINATION ${bash_completion_dir})
