# cmake --install: the program and its manual page (made from doc/tidewell.1.in with the version;
# "man ./tidewell.1" in the build folder shows it).
include(GNUInstallDirs)
configure_file(doc/tidewell.1.in tidewell.1 @ONLY)
install(TARGETS tidewell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tidewell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
