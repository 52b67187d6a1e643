# Test programs of the SDL layers. A test program that needs the game's entry points links a
# fake of them from tests/support or its own folder.
if(TARGET host)
  pellumo_test_program(host_tests DIRS host LIBS host)
endif()
if(TARGET midp)
  pellumo_test_program(midp_tests DIRS microedition LIBS midp host)
endif()
