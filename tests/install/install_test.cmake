# Installs the build into a fresh prefix, moves the prefix, and runs the demo from there: the
# installed veltan must find its plug-in and its default components table beside itself, and
# calculate.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch folder> -P install_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PUBLIC --unset=VELTAN_HOME ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexit ${result}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK}/installed")
foreach(expected bin/veltan lib/veltan/libvetra-windows.so lib/veltan/plugins/libvetra.so
                 share/veltan/CompsTable.csv share/veltan/calc-data.schema.json
                 share/veltan/iso6976-2016/components-2016.csv
                 share/veltan/templates/vetra/Template_vetra.odt)
  if(NOT EXISTS "${WORK}/installed/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()

# The window library is found relative to each binary, never through a path of the build.
foreach(binary bin/veltan lib/veltan/plugins/libvetra.so)
  run(readelf -d "${WORK}/installed/${binary}")
  string(REGEX MATCH "\\(RUNPATH\\)[^\n]*\\[([^]\n]*)\\]" runpath_line "${last_output}")
  set(runpath "${CMAKE_MATCH_1}")
  if(NOT runpath MATCHES "^\\$ORIGIN" OR runpath MATCHES "${BUILD_DIR}")
    message(FATAL_ERROR "${binary} finds its libraries through \"${runpath}\"")
  endif()
endforeach()

# Moved: nothing may point back into the build folder or the first prefix.
file(RENAME "${WORK}/installed" "${WORK}/moved")
set(veltan "${WORK}/moved/bin/veltan")
run("${veltan}" --version)
if(NOT last_output MATCHES "vetra [0-9.]+ \\(${WORK}/moved/lib/veltan/plugins/libvetra.so\\)")
  message(FATAL_ERROR "the moved veltan lists no plug-in:\n${last_output}")
endif()
run("${veltan}" demo "${WORK}/demo" --home "${WORK}/home")
run("${veltan}" calc --db "${WORK}/demo/veltan.sqlite" --channel 1=ДТП --channel 2=ПИД
    --json "${WORK}/tables.json" --data-json "${WORK}/data.json" --report-odt "${WORK}/report.odt"
    --home "${WORK}/home")
# The report template came from the moved tree into the host's templates folder.
file(SIZE "${WORK}/moved/share/veltan/templates/vetra/Template_vetra.odt" shipped_size)
file(SIZE "${WORK}/home/templates/vetra/Template_vetra.odt" installed_size)
if(NOT shipped_size EQUAL installed_size OR NOT EXISTS "${WORK}/report.odt")
  message(FATAL_ERROR "the moved veltan made no report from its shipped template")
endif()
# Both component tables came from the moved tree into the host's PUBLIC folder.
foreach(table CompsTable.csv:CompsTable.csv iso6976-2016/components-2016.csv:CompsTable2016.csv)
  string(REPLACE ":" ";" pair "${table}")
  list(GET pair 0 shipped)
  list(GET pair 1 placed)
  file(SHA256 "${WORK}/moved/share/veltan/${shipped}" shipped_hash)
  set(placed_file "${WORK}/home/public/Documents/Veltan4/vetra/${placed}")
  if(NOT EXISTS "${placed_file}")
    message(FATAL_ERROR "the moved veltan did not place ${placed}")
  endif()
  file(SHA256 "${placed_file}" placed_hash)
  if(NOT shipped_hash STREQUAL placed_hash)
    message(FATAL_ERROR "${placed} differs from the shipped ${shipped}")
  endif()
endforeach()
# The plug-in, loaded by the moved host, shares its window library: its menu item is in the
# host's main window.
file(WRITE "${WORK}/actions.txt" "dump Veltan\n")
run("${veltan}" ui --db "${WORK}/demo/veltan.sqlite" --script "${WORK}/actions.txt"
    --home "${WORK}/home")
if(NOT last_output MATCHES "\"Газ нефтяной попутный. Физ-хим параметры газа\"")
  message(FATAL_ERROR "the moved veltan ui shows no menu item of the plug-in:\n${last_output}")
endif()
file(READ "${WORK}/tables.json" tables)
if(NOT tables MATCHES "Градуировка" OR NOT tables MATCHES "\"rows\": \\[\n +\\[")
  message(FATAL_ERROR "the installed run gave no tables:\n${tables}")
endif()
file(READ "${WORK}/data.json" data)
string(JSON outcome ERROR_VARIABLE error GET "${data}" status outcome)
if(NOT outcome STREQUAL "calculated")
  message(FATAL_ERROR "the installed run gave no calculation data (${error}):\n${data}")
endif()
file(REMOVE_RECURSE "${WORK}")
