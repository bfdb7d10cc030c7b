# cmake --install: the program and its manual page.
include(GNUInstallDirs)
install(TARGETS tidewell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/tidewell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
