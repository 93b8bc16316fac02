# The Debian package, made by `cpack` in the build folder (scripts/package.sh
# builds, then calls it). It holds what `cmake --install` installs, with the
# prefix /usr, plus the files a Debian package carries in its documentation
# folder (copyright, the compressed changelog).

set(WB_VERSION ${PROJECT_VERSION})

# changelog.Debian.gz: gzip without a time stamp, so that the package is the
# same from one build to the next.
set(WB_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
find_program(WB_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${WB_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${WB_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${WB_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${WB_CHANGELOG})
install(FILES packaging/debian/copyright ${WB_CHANGELOG} DESTINATION ${WB_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${WB_PACKAGE})
set(CPACK_PACKAGE_VERSION ${WB_VERSION})
set(CPACK_PACKAGE_VENDOR "Kana workbench developers")
set(CPACK_PACKAGE_CONTACT "Kana workbench developers <maintainers@kana-workbench.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for designing a kana layout for a Dvorak keyboard")
# Extended description: CPack indents its lines and marks the empty one as a
# paragraph break; dpkg shows them within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Evolay searches kana input layouts with a genetic algorithm and prices each
one with a typist's own measured key-pair times, in a window or in a batch
mode for long searches on many cores or machines. Tapclock measures those
times in a drill and tapview shows them over a drawing of the keyboard.

Console tools price key strings (strokecost), export and merge key-time
files (tapgrid, tapjoin), turn Japanese text into frequency files
(narrowconv, gramcount, foldfix, foldfix2, gramsub, pickslice) and turn the
best layout into an input-method table for Mozc or fcitx5-anthy or into a
picture (kanaexport). A demo workspace is included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link (Qt 6, the C++ runtime) come from
# dpkg-shlibdeps; what they load or read at run time is named here: Qt's
# platform plugins for the windows, the Japanese fonts the windows and the
# pictures draw with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-mincho, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel, rsync, mozc-server, kakasi, nkf")
include(CPack)
