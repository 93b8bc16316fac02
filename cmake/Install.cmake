# Installation into the usual GNU folders and the Debian package (CPack).
# Programs are installed by target name, so that moving a program's folder
# does not touch this file; a target this build does not make (the windows
# without Qt) is left out.
#
#   <prefix>/bin                               every program, and the workspace
#                                              builder kana-new-workspace
#   <prefix>/share/man/man1                    one manual page per program
#   <prefix>/share/applications                the windows' desktop entries
#   <prefix>/share/icons/hicolor/scalable/apps their icons
#   <prefix>/share/metainfo                    the AppStream metainfo
#   <prefix>/share/bash-completion/completions Evolay, kanaexport, kana-new-workspace, keymodel
#   <prefix>/share/kana-workbench/demo         the demo workspace
#   <prefix>/share/kana-workbench/layouts      reference layouts (when present)
#   <prefix>/share/kana-workbench/scripts      search-seeds.sh and its job
#   <prefix>/share/doc/kana-workbench          README and the documents of docs/

set(WB_PACKAGE kana-workbench)
set(WB_APP_ID_PREFIX io.github.kanaworkbench)
include(GNUInstallDirs)
set(WB_DATADIR ${CMAKE_INSTALL_DATADIR}/${WB_PACKAGE})
# Named after the package, whatever CMAKE_INSTALL_DOCDIR was made of before.
set(WB_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${WB_PACKAGE})

set(WB_PROGRAMS
    Evolay Tapclock tapview Kanadojo
    strokecost tapgrid tapjoin keymodel
    foldfix foldfix2 gramsub narrowconv pickslice gramcount
    kanaexport)
# Programs with a window, and the target that holds that window.
set(WB_WINDOWS Evolay:evolay_window Tapclock:tapclock_window tapview:tapview_form
               Kanadojo:kanadojo_window)

set(installed)
foreach(program ${WB_PROGRAMS})
  if(TARGET ${program})
    list(APPEND installed ${program})
  endif()
endforeach()
install(TARGETS ${installed} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The workspace builder: the script of the sources, which finds the key lists,
# the documents and the programs of an installation beside itself.
set(WB_BUILDER kana-new-workspace)
install(PROGRAMS scripts/new-workspace.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${WB_BUILDER})

# Manual pages, made at build time from man/<program>.1.scd and compressed
# (gzip without a time stamp, so that a rebuild gives the same bytes).
find_program(WB_SCDOC scdoc)
set(pages)
if(WB_SCDOC)
  foreach(program ${installed} ${WB_BUILDER})
    set(source ${PROJECT_SOURCE_DIR}/man/${program}.1.scd)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "program ${program} has no manual page source man/${program}.1.scd")
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND sh -c "set -e; '${WB_SCDOC}' < '${source}' | gzip -9n > '${page}.new'; mv '${page}.new' '${page}'"
      DEPENDS ${source}
      COMMENT "Manual page ${program}.1"
      VERBATIM)
    list(APPEND pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc is missing (Debian package scdoc): no manual pages")
endif()

# Desktop entries and icons of the windows that this build makes.
foreach(pair ${WB_WINDOWS})
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 program)
  list(GET pair 1 window)
  if(TARGET ${program} AND TARGET ${window})
    install(FILES packaging/${WB_APP_ID_PREFIX}.${program}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES packaging/icons/${WB_APP_ID_PREFIX}.${program}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endforeach()
if(TARGET evolay_window)
  install(FILES packaging/${WB_APP_ID_PREFIX}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

install(FILES packaging/completion/Evolay packaging/completion/kanaexport packaging/completion/keymodel
              packaging/completion/${WB_BUILDER}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The demo workspace (without the tools that made its data) and the
# reference layouts.
install(DIRECTORY demo/ DESTINATION ${WB_DATADIR}/demo PATTERN tools EXCLUDE)
if(EXISTS ${PROJECT_SOURCE_DIR}/layouts)
  install(DIRECTORY layouts/ DESTINATION ${WB_DATADIR}/layouts)
endif()

# Many seeds on many cores or machines: `bash <datadir>/scripts/search-seeds.sh`.
install(PROGRAMS scripts/search-seeds.sh scripts/search-seed-job.sh DESTINATION ${WB_DATADIR}/scripts)

file(GLOB docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES README.md ${docs} DESTINATION ${WB_DOCDIR})
# The input methods' set-up, which the README points to.
install(FILES kanaexport/README.md DESTINATION ${WB_DOCDIR}/kanaexport)

# Tests of the installation: install into a scratch prefix and run what was
# installed; build the Debian package and look into it; many machines over
# ssh with the installed Evolay. They check the release build, so the
# sanitizer build leaves them out.
if(WB_BUILD_TESTS AND NOT WB_SANITIZE)
  add_test(NAME install_test
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/install_test.sh
                   ${PROJECT_BINARY_DIR} ${installed})
  set_tests_properties(install_test PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  # Each manual page's synopsis and each completion against the options --help names.
  set(named_programs ${WB_BUILDER}=${PROJECT_SOURCE_DIR}/scripts/new-workspace.sh)
  foreach(program ${installed})
    list(APPEND named_programs ${program}=$<TARGET_FILE:${program}>)
  endforeach()
  add_test(NAME options_doc_test
           COMMAND python3 ${PROJECT_SOURCE_DIR}/packaging/options_doc_test.py
                   ${PROJECT_SOURCE_DIR} ${named_programs})
  set_tests_properties(options_doc_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  add_test(NAME search_seeds_ssh_test
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/search_seeds_ssh_test.sh
                   ${PROJECT_BINARY_DIR})
  set_tests_properties(search_seeds_ssh_test PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  add_test(NAME package_test
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/package_test.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package_test PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()

include(cmake/Package.cmake)
