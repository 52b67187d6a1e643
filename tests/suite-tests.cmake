# Lists the tests of a test program and writes the CTest file that runs them: the tests of one
# suite together in one process, which starts the program and its libraries once for all of them,
# but each test named in LONG_TESTS in a process of its own, so that the longest ones start
# first and run side by side, and each test of a window suite: one whose name says "Window",
# for its tests start SDL's video, and SDL leaks what one start allocated when it is started
# again in the same process (support/VideoStarts.cpp fails a test of any other suite that does).
#
#   cmake -D PROGRAM=... -D OUTPUT=... -D LONG_TESTS=... -D WORKING_DIRECTORY=...
#         [-D LAUNCHER=...] [-D ENVIRONMENT=...] [-D TIMEOUT=...] -P suite-tests.cmake

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# The first word of each line that is not a comment.
function(read_names file out)
  set(names)
  file(STRINGS ${file} lines REGEX "^[^#]")
  foreach(line ${lines})
    string(REGEX REPLACE "[ \t].*" "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
read_names(${LONG_TESTS} long_tests)

# Suite lines end with a dot, test lines are indented; either may carry a "# GetParam() = ..."
# comment.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line ${lines})
  string(REGEX REPLACE " +#.*" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(tests_of_${suite})
  elseif(suite AND line MATCHES "^  +([^ ]+)$")
    list(APPEND tests_of_${suite} ${CMAKE_MATCH_1})
  endif()
endforeach()

set(properties "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
if(ENVIRONMENT)
  string(APPEND properties " ENVIRONMENT [==[${ENVIRONMENT}]==]")
endif()
if(TIMEOUT)
  string(APPEND properties " TIMEOUT ${TIMEOUT}")
endif()

set(skipped "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
set(script "")
function(add_program_test name filter extra_properties)
  string(APPEND script "add_test([==[${name}]==] ${LAUNCHER} [==[${PROGRAM}]==] "
    "[==[--gtest_filter=${filter}]==] --gtest_also_run_disabled_tests)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ${properties} ${extra_properties})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

foreach(suite ${suites})
  set(alone)
  foreach(test ${tests_of_${suite}})
    if("${suite}.${test}" IN_LIST long_tests OR suite MATCHES "Window")
      list(APPEND alone "${suite}.${test}")
    endif()
  endforeach()
  # A test alone is skipped when it says so; a suite's result is its exit status, for one
  # skipped test among passing ones says nothing of the others.
  foreach(test ${alone})
    add_program_test("${test}" "${test}" "${skipped}")
  endforeach()
  list(LENGTH alone alone_count)
  list(LENGTH tests_of_${suite} count)
  if(count GREATER alone_count)
    set(filter "${suite}.*")
    if(alone)
      list(JOIN alone ":" excluded)
      string(APPEND filter ":-${excluded}")
    endif()
    add_program_test("${suite}" "${filter}" "")
  endif()
endforeach()

file(WRITE ${OUTPUT} "${script}")
