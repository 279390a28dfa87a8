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
foreach(expected bin/veltan lib/veltan/plugins/libvetra.so share/veltan/CompsTable.csv
                 share/veltan/calc-data.schema.json)
  if(NOT EXISTS "${WORK}/installed/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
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
    --json "${WORK}/tables.json" --data-json "${WORK}/data.json" --home "${WORK}/home")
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
