# Test programs of the SDL layers. The host's tests bring the fake of the game's entry points
# (tests/host/FakeGame.cpp); the MIDP tests link the same fake. The picture writer serves them
# all; res/ beside the test programs holds the window's backdrop, as beside the game.
set(PNG_WRITER ${CMAKE_CURRENT_SOURCE_DIR}/support/PngWriter.cpp)
if(TARGET host)
  pellumo_test_program(host_tests DIRS host LIBS host)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_CURRENT_BINARY_DIR}/res SYMBOLIC)
endif()
if(TARGET midp)
  pellumo_test_program(midp_tests DIRS microedition LIBS midp host)
endif()
# The game answers the entry points itself; res/ beside its tests serves the window tests.
if(TARGET game)
  # The host calls the game back: the three are linked as a group.
  pellumo_test_program(game_tests DIRS game LIBS "$<LINK_GROUP:RESCAN,game,midp,host>" qcl)
  if(TARGET game_tests)
    target_sources(game_tests PRIVATE ${PNG_WRITER})
    # Tests count the objects that a step of the game allocates (support/Allocations.h).
    target_sources(game_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/Allocations.cpp)
    target_link_options(game_tests PRIVATE -Wl,--wrap=_Znwm -Wl,--wrap=_Znam)
  endif()
endif()
if(TARGET host_tests)
  target_sources(host_tests PRIVATE ${PNG_WRITER})
  # The seam of host/FileLooks.h: a test changes a file right after the loader looked at it.
  target_link_options(host_tests PRIVATE -Wl,--wrap=stat)
endif()
# A test of a suite whose name does not say "Window" may not start SDL's video after an earlier
# test of its process (support/VideoStarts.cpp).
foreach(program host_tests midp_tests game_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/VideoStarts.cpp)
    target_link_options(${program} PRIVATE -Wl,--wrap=SDL_Init -Wl,--wrap=SDL_InitSubSystem)
  endif()
endforeach()
if(TARGET midp_tests)
  target_sources(midp_tests PRIVATE ${PNG_WRITER} ${CMAKE_CURRENT_SOURCE_DIR}/host/FakeGame.cpp)
  target_include_directories(midp_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/host)
endif()
# The end-to-end test starts the real program and drives it through the X server (xdotool);
# pictures of every screen go to e2e-shots/ in the build folder. It plays for minutes on a busy
# machine, under the sanitizers longer.
find_package(X11)
if(TARGET pellumo AND X11_FOUND)
  file(GLOB E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.cpp)
  add_executable(e2e_tests ${E2E_SOURCES} ${PNG_WRITER} $<TARGET_OBJECTS:test_main>)
  target_include_directories(e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${X11_INCLUDE_DIR})
  target_link_libraries(e2e_tests PRIVATE qcl ${X11_LIBRARIES} GTest::gtest)
  target_compile_definitions(e2e_tests PRIVATE PELLUMO_PROGRAM="$<TARGET_FILE:pellumo>"
    PELLUMO_SHOTS="${CMAKE_BINARY_DIR}/e2e-shots")
  add_dependencies(e2e_tests pellumo)
  # GCC 12 warns inside its own <regex> when the sanitizers are on.
  target_compile_options(e2e_tests PRIVATE -Wno-maybe-uninitialized)
  # Alone on a display of its own, as every window test: another window would take the keys.
  # The whole game played through the X server takes minutes under the sanitizers: a slow
  # machine slows it, and it has longer than test.sh's limit for a test.
  pellumo_ctest_entries(e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/support/with-display.sh 900 "")
endif()
