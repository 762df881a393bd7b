# Helpers shared by the folder CMakeLists files.

# The program pins its main thread to the first processor it may use. Run
# by ctest with the machine's mask, every test that starts it would land on
# processor 0; with these properties ctest (3.29 and later) hands each test
# process a processor no other running test has, so the pinning stays and a
# parallel run uses every processor. An older ctest ignores them: there the
# test and benchmark mains claim a processor of their own themselves when
# PELVANTO_TEST_OWN_PROCESSOR is set (tests/support/processor_claim.h).
# pv_add_test and pv_add_bench set both; a test added with add_test that
# starts the program sets the properties too.
set(PV_PROCESSOR_OF_ITS_OWN PROCESSOR_AFFINITY ON PROCESSORS 1)

# Where the suites of windows are built: beside the language packs.
set(PV_TESTS_WITH_PACKS ${CMAKE_BINARY_DIR}/tests/with-packs)

# pv_folder_library(<folder> [LIBS ...])
# A static library pv_<folder> from every .cpp of src/<folder> (subfolders
# included). The source root is on the include path, so headers are included
# as "folder/file.h".
function(pv_folder_library folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(pv_${folder} STATIC ${sources})
  target_include_directories(pv_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(pv_${folder} PUBLIC ${ARG_LIBS})
endfunction()

# pv_links_widgets(<out> <libs...>): TRUE when linking libs brings in Qt
# Widgets, through any library they link in turn.
function(pv_links_widgets out)
  set(result FALSE)
  set(seen)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(result TRUE)
      break()
    endif()
    get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND queue ${libs})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# pv_add_test(<name> [SOURCES ...] [LIBS ...])
# A GoogleTest executable from SOURCES (default: every .cpp of the current
# folder) linked with the shared test main, which runs a QApplication on the
# offscreen platform at 96 dpi, or a QGuiApplication when LIBS bring in no Qt
# Widgets, so the engine's tests link what the engine links. The engine's
# suites are built into build/tests and find no language pack; the suites of
# windows into build/tests/with-packs, beside the packs the program ships
# (tests/support), whatever program folder a test sets. Tests are
# discovered for ctest. Help topics go to /dev/null (PELVANTO_HELP_TO), never
# to a browser. MEMORY_MB caps the address space of each test run (the test
# main reads PELVANTO_TEST_MEMORY_MB), so a test of a hostile input fails
# instead of exhausting the machine; TIMEOUT bounds its time; RESOURCE_LOCK
# or LOCKED_TESTS keep the tests of a shared server apart. Each test
# process runs on a processor of its own (PV_PROCESSOR_OF_ITS_OWN).
# ctest starts the costliest tests first: the tests that hold a lock run one
# after another, so their chain starts at once (COST 50), and the tests that
# match an expression of LONG_TESTS (waits of a minute or more) first of all
# (COST 100); a build folder that has run the tests before goes by the times
# it measured.
function(pv_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;RESOURCE_LOCK;MEMORY_MB" "SOURCES;LIBS;LOCKED_TESTS;LONG_TESTS" ${ARGN})
  set(extra_properties ${PV_PROCESSOR_OF_ITS_OWN})
  set(environment "QT_QPA_PLATFORM=offscreen;PELVANTO_HELP_TO=/dev/null;PELVANTO_TEST_OWN_PROCESSOR=1")
  if(ARG_MEMORY_MB)
    string(APPEND environment ";PELVANTO_TEST_MEMORY_MB=${ARG_MEMORY_MB}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND extra_properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  # Suites that share one outside resource (the MariaDB test database) run
  # one at a time; with LOCKED_TESTS only the tests whose names match that
  # expression take the lock (each entry "expression=lock"), the others run
  # beside them.
  set(locked_tests "")
  if(ARG_RESOURCE_LOCK AND NOT ARG_LOCKED_TESTS)
    list(APPEND extra_properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK} COST 50)
  endif()
  foreach(entry IN LISTS ARG_LOCKED_TESTS)
    string(REGEX MATCH "^(.+)=([^=]+)$" pair "${entry}")
    string(APPEND locked_tests
      "  set(locked)\n"
      "  foreach(test IN LISTS ${name}_TESTS)\n"
      "    if(test MATCHES \"${CMAKE_MATCH_1}\")\n"
      "      list(APPEND locked \${test})\n"
      "    endif()\n"
      "  endforeach()\n"
      "  if(locked)\n"
      "    set_tests_properties(\${locked} PROPERTIES RESOURCE_LOCK ${CMAKE_MATCH_2} COST 50)\n"
      "  endif()\n")
  endforeach()
  foreach(expression IN LISTS ARG_LONG_TESTS)
    string(APPEND locked_tests
      "  set(long)\n"
      "  foreach(test IN LISTS ${name}_TESTS)\n"
      "    if(test MATCHES \"${expression}\")\n"
      "      list(APPEND long \${test})\n"
      "    endif()\n"
      "  endforeach()\n"
      "  if(long)\n"
      "    set_tests_properties(\${long} PROPERTIES COST 100)\n"
      "  endif()\n")
  endforeach()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  pv_links_widgets(widgets ${ARG_LIBS})
  if(widgets)
    # The suites of windows run beside the translation switch and the
    # language packs, as the program is installed beside them.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PV_TESTS_WITH_PACKS})
    add_dependencies(${name} pv_test_packs)
    target_link_libraries(${name} PRIVATE pv_test_main ${ARG_LIBS})
  else()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE pv_gui_test_main ${ARG_LIBS})
  endif()
  # zxing-cpp's text() as UTF-8 std::string (and no transition note per file).
  target_compile_definitions(${name} PRIVATE
    ZX_USE_UTF8=1
    PELVANTO_PROGRAM_DIR="${PELVANTO_PROGRAM_DIR}"
    PELVANTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The discovered tests' properties are set by a file of their own, read
  # after the test list: passed through gtest_discover_tests, a list value
  # such as ENVIRONMENT would be split into property names (which kept the
  # TIMEOUT and RESOURCE_LOCK from being set). PELVANTO_HOME is left to the
  # tests.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    DISCOVERY_TIMEOUT 60)
  set(properties_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${properties_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"${environment}\"\n"
    "    ${extra_properties})\n"
    "${locked_tests}"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_file})
endfunction()

# pv_add_bench(<name> [WIDGETS] [SOURCES ...] [LIBS ...])
# A Google Benchmark executable with the shared main (an offscreen
# QGuiApplication, or a QApplication with WIDGETS). The test script runs each benchmark once, briefly, as the
# test <name>.OneShortRun, which fails when a benchmark reports an error.
function(pv_add_bench name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE pv_bench_widgets_main ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE pv_bench_main ${ARG_LIBS})
  endif()
  add_test(NAME ${name}.OneShortRun COMMAND ${name} --benchmark_min_time=0.000001
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # A short run still starts the designer with its largest labels: a
  # processor shared with other work may take several times its 30 s.
  set_tests_properties(${name}.OneShortRun PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELVANTO_HOME=${PELVANTO_PROGRAM_DIR};PELVANTO_TEST_OWN_PROCESSOR=1"
    TIMEOUT 900
    ${PV_PROCESSOR_OF_ITS_OWN})
endfunction()

