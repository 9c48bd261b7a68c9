# quillory_layer(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library from every .cpp below the calling folder. DEPS are the layers below whose
# headers this layer's headers include; PRIVATE_DEPS are libraries only its own sources use, so
# their headers stay invisible to every layer above (a test that uses one names it itself).
function(quillory_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# quillory_tests(<name> [EACH_CASE] [DEPS <targets...>] [TIMEOUT <seconds>] [PROPERTIES <name> <value>...])
# One GoogleTest executable from every .cpp below the calling folder. Each test suite becomes a
# CTest test that runs the suite's cases in one process: starting a process, with the sanitizers
# above all, cost more than most cases themselves. EACH_CASE makes a CTest test of every case
# instead, with the PROPERTIES given, for cases long enough to be run side by side (the game
# runs). TIMEOUT (seconds, default 1200) only catches a hang: the sanitizer build on a machine
# shared many times over runs many times slower than a developer's.
function(quillory_tests name)
  cmake_parse_arguments(ARG "EACH_CASE" "TIMEOUT" "DEPS;PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1200)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # The game-run tests keep their file's own helpers in a namespace named after the file, which
  # its batch of the unity build shares with no other.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QUILLORY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests may load the sample pack: build it first.
  set_property(GLOBAL APPEND PROPERTY QUILLORY_PACK_USERS ${name})
  if(ARG_EACH_CASE)
    # NO_PRETTY_VALUES: ctest names end at the case name, not at the bytes of its parameter. The
    # listing of a sanitizer build's cases can take long on a busy machine too.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 600
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
    return()
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${ctest_file}
                     COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}>
                             -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D TEST_TIMEOUT=${ARG_TIMEOUT}
                             -D CTEST_FILE=${ctest_file} -P ${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake
                     VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  file(WRITE ${include_file} "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
                             "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The sample resource pack is assembled in QUILLORY_PACK_DIR (pack-relative paths, "Binary/gamedata.bin").
# A content step adds its output target with quillory_pack_step(<target>); the packer depends on all of them.
set(QUILLORY_PACK_DIR ${CMAKE_BINARY_DIR}/pack CACHE INTERNAL "")
function(quillory_pack_step target)
  set_property(GLOBAL APPEND PROPERTY QUILLORY_PACK_STEPS ${target})
endfunction()

# quillory_message_tests(<prefix> COMMAND <command...> CASES "<name>|<regex>"...)
# One test <prefix>_<name> per case, each running the command and passing when its output matches
# the case's regular expression: a tool's broken inputs, each with the message it must give.
function(quillory_message_tests prefix)
  cmake_parse_arguments(ARG "" "" "COMMAND;CASES" ${ARGN})
  foreach(case ${ARG_CASES})
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${case}" ${start} -1 message)
    add_test(NAME ${prefix}_${name} COMMAND ${ARG_COMMAND})
    set_tests_properties(${prefix}_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
  endforeach()
endfunction()
