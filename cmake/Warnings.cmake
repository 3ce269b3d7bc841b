# Our own code builds with the usual warnings. They are errors only where BOLTFALL_WERROR is on
# (the test command and CI), so that a player who builds the game with a newer compiler is not
# stopped by a warning it has learnt since.
option(BOLTFALL_WERROR "Treat warnings in the game's own code as errors" OFF)

function(boltfall_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(BOLTFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports -Wrestrict inside std::string's own code (a false positive fixed in
    # GCC 13), so a Release build would stop on the standard library, not on ours.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
