# The loopback stub the headless host serves the game from, and its tests. Included by the
# host's CMakeLists.txt.
add_library(slothost_stub STATIC ${CMAKE_CURRENT_LIST_DIR}/LoopbackStub.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelArchive.cpp)
target_include_directories(slothost_stub PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(slothost_stub PUBLIC slotgame PRIVATE PkgConfig::CPP_HTTPLIB PkgConfig::MINIZIP Threads::Threads)

if(SLOT_BUILD_TESTS)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/stub_tests)
endif()
