# The SDL layers: the host shell, the MIDP classes, the game and the program.
# Included from the top-level list file; every target takes the sources found in its folder.

find_package(SDL REQUIRED)
find_package(SDL_image REQUIRED)
find_package(SDL_mixer REQUIRED)
find_package(OpenGL REQUIRED)
# The host watches its window's size on a connection of its own.
find_package(X11 REQUIRED)

# The host shell: plain functions over SDL and OpenGL. Its entry-point calls (gameTick,
# gameKeyPressed, ...) are answered by whichever game is linked with it: the game, or a test's
# fake.
pellumo_sources(HOST_SOURCES host)
list(FILTER HOST_SOURCES EXCLUDE REGEX "/src/host/main\\.cpp$")
if(HOST_SOURCES)
  pellumo_library(host ${HOST_SOURCES})
  target_include_directories(host PUBLIC ${CMAKE_SOURCE_DIR}/src ${SDL_INCLUDE_DIR}
    ${SDL_IMAGE_INCLUDE_DIRS} ${SDL_MIXER_INCLUDE_DIRS})
  target_link_libraries(host PUBLIC qcl ${SDL_LIBRARY} ${SDL_IMAGE_LIBRARIES} ${SDL_MIXER_LIBRARIES}
    OpenGL::GL X11::X11)
endif()

# The MIDP classes over the host.
pellumo_sources(MIDP_SOURCES microedition)
if(MIDP_SOURCES)
  pellumo_library(midp ${MIDP_SOURCES})
  target_link_libraries(midp PUBLIC qcl host)
endif()

# The game: GameCanvas and its classes, over the MIDP classes.
pellumo_sources(GAME_SOURCES game)
if(GAME_SOURCES)
  pellumo_library(game ${GAME_SOURCES})
  target_link_libraries(game PUBLIC midp host)
endif()

# The program: the host's main over the game.
if(TARGET game AND EXISTS ${CMAKE_SOURCE_DIR}/src/host/main.cpp)
  add_executable(pellumo ${CMAKE_SOURCE_DIR}/src/host/main.cpp)
  # The host calls the game's entry points and the game calls the host: link them as a group.
  target_link_libraries(pellumo PRIVATE "$<LINK_GROUP:RESCAN,game,midp,host>" qcl)
endif()

# The program finds res/ beside itself; a link to the source tree's keeps one copy.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/res SYMBOLIC)
