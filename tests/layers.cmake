# Test programs of the SDL layers. A test program that needs the game's entry points links a
# fake of them from tests/support or its own folder.
# The fake game and the picture writer serve every test program of the SDL layers; res/ beside
# the test programs holds the window's backdrop, as beside the game.
set(SDL_TEST_SUPPORT ${CMAKE_CURRENT_SOURCE_DIR}/support/FakeGame.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/PngWriter.cpp)
if(TARGET host)
  pellumo_test_program(host_tests DIRS host LIBS host)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_CURRENT_BINARY_DIR}/res SYMBOLIC)
endif()
if(TARGET midp)
  pellumo_test_program(midp_tests DIRS microedition LIBS midp host)
endif()
# The demo answers the game's entry points itself.
if(TARGET demo)
  pellumo_test_program(demo_tests DIRS demo LIBS demo midp host)
  if(TARGET demo_tests)
    target_sources(demo_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/PngWriter.cpp)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_CURRENT_BINARY_DIR}/res SYMBOLIC)
  endif()
endif()
foreach(program host_tests midp_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${SDL_TEST_SUPPORT})
  endif()
endforeach()
