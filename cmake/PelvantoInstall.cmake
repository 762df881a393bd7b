# The help files, the installation and the Debian package.
#
# An installation is a program folder of its own, <prefix>/lib/pelvanto, that
# holds the program, its libraries, the language packs, the help, the shipped
# templates, the empty component folders, the default settings file and a
# login file with no password; <prefix>/bin/pelvanto points at the program.
# The desktop entry, the label file type and the icon go where the desktop
# looks for them (share/applications, share/mime/packages, share/icons).

include(GNUInstallDirs)
set(PELVANTO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pelvanto)
set(PELVANTO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/cmake/desktop)
# The program's icon, the one its windows show.
set(PELVANTO_ICON ${CMAKE_SOURCE_DIR}/src/mainwindow/icons/pelvanto.svg)

# The help, copied into the program folder's help folder.
file(GLOB PELVANTO_HELP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/help/*.html ${CMAKE_SOURCE_DIR}/help/images/*.png)
set(help_outputs)
foreach(source IN LISTS PELVANTO_HELP_SOURCES)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/help ${source})
  set(output ${PELVANTO_PROGRAM_DIR}/help/${relative})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND help_outputs ${output})
endforeach()
add_custom_target(pelvanto_help_files ALL DEPENDS ${help_outputs})

# The user's files as an installation ships them, made apart from the build's
# program folder, which a developer's runs change: the templates and a login
# file with no password.
set(PELVANTO_SEED_DIR ${CMAKE_BINARY_DIR}/install-seed)
set(PELVANTO_SEED_STAMP ${CMAKE_BINARY_DIR}/install-seed.stamp)
add_custom_command(
  OUTPUT ${PELVANTO_SEED_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PELVANTO_SEED_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELVANTO_SEED_DIR}/Template
  COMMAND pelvanto_templates ${PELVANTO_SEED_DIR}/Template
  COMMAND ${CMAKE_COMMAND} -E env PELVANTO_HOME=${PELVANTO_SEED_DIR} QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:make_login_file>
  COMMAND ${CMAKE_COMMAND} -E touch ${PELVANTO_SEED_STAMP}
  DEPENDS pelvanto_templates make_login_file
  COMMENT "The user's files of an installation"
  VERBATIM)
add_custom_target(pelvanto_install_files ALL DEPENDS ${PELVANTO_SEED_STAMP})

# Installed without the debugging information, as the package is: the rules
# of the targets below strip what they install (cmake --install --strip
# without the option).
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS pelvanto labelaid pvtrans pvupdate pvhelp PvtrCsy PvtrChs PvtrCht
  RUNTIME DESTINATION ${PELVANTO_INSTALL_DIR}
  LIBRARY DESTINATION ${PELVANTO_INSTALL_DIR})
install(DIRECTORY ${PELVANTO_PROGRAM_DIR}/help DESTINATION ${PELVANTO_INSTALL_DIR})
install(DIRECTORY ${PELVANTO_SEED_DIR}/Template DESTINATION ${PELVANTO_INSTALL_DIR})
install(FILES ${PELVANTO_SEED_DIR}/vnfuknkf.snf ${PELVANTO_DESKTOP_DIR}/Pvsystem.ini
  DESTINATION ${PELVANTO_INSTALL_DIR})
foreach(folder barcodeob dataob imageob)
  install(DIRECTORY DESTINATION ${PELVANTO_INSTALL_DIR}/Object/${folder})
endforeach()
# bin/pelvanto: a relative link, so the program folder is the real one.
file(RELATIVE_PATH bin_to_program /${CMAKE_INSTALL_BINDIR} /${PELVANTO_INSTALL_DIR}/pelvanto)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK \"${bin_to_program}\" \"\${bin}/pelvanto\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/pelvanto -> ${bin_to_program}\")")
install(FILES ${PELVANTO_DESKTOP_DIR}/pelvanto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELVANTO_DESKTOP_DIR}/pelvanto-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME pelvanto.xml)
install(FILES ${PELVANTO_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME pelvanto.svg)

# The Debian package (scripts/package): dependencies from the shared
# libraries the program and its libraries link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelvanto)
set(CPACK_PACKAGE_VENDOR "Pelvanto")
set(CPACK_PACKAGE_CONTACT "Pelvanto <pelvanto@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Barcode label designer")
set(CPACK_PACKAGE_DESCRIPTION "Designs barcode labels and prints them, one by one or from a data source.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without the debugging information (the program alone has some 170 MB of it).
set(CPACK_STRIP_FILES TRUE)
# The libraries of the program folder are found by their RPATH.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PELVANTO_PROGRAM_DIR})
# Qt loads its platform and image plugins at run time; nothing links them.
# libcups and libcurl are loaded at their first use (a print to a CUPS
# queue, the feedback mail), and so are the libraries of the data sources
# (libsqlite3, libodbc with its libltdl, libfreexl, libshp) and SQLCipher,
# which reads EDB files: the program does not list them either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, fonts-noto-cjk, libcups2, libcurl4, libsqlite3-0, libodbc2, libmariadb3, libfreexl1, libshp2, libsqlcipher0")
# The ODBC drivers of the data sources, loaded by unixODBC by name.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-mariadb, odbc-postgresql, libsqliteodbc, tdsodbc, odbc-mdbtools")
# The installed size as dpkg counts it (CPack's counts bin/pelvanto's program twice).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PelvantoDebSize.cmake)
include(CPack)
