# Compiler launcher, linker and warnings shared by every target.
find_program(QUOR_CCACHE ccache)
if(QUOR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QUOR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QUOR_CCACHE})
endif()

find_program(QUOR_MOLD mold)
if(QUOR_MOLD)
  # Each segment on pages of its own: with a thread-local block and read-only relocations close
  # together, this mold otherwise starts the read-only-after-relocation range on a page that no
  # segment maps, and the program cannot start.
  add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

set(QUOR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(QUOR_WERROR)
  list(APPEND QUOR_WARNINGS -Werror)
endif()

# Release builds use -O2: at -O3 this compiler reports string copies it inlined as overflows
# that cannot happen, and warnings are errors.
# Precise floating point everywhere: the game's arithmetic must match between devices.
add_compile_options(-fno-fast-math)
