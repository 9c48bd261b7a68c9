# Runs the built game with the sample pack beside it, in turns with the minimal window program
# below; the game's own save code makes the settings it starts with.
target_link_libraries(bench_${stem} PRIVATE game)
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_${stem} minimal_window)
if(TARGET quillory)
  add_dependencies(bench_${stem} quillory)
endif()
