# Warnings are errors for our own code; third-party headers come in as system includes.
function(boltfall_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
