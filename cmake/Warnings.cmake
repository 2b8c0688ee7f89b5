# Every target of the project compiles with these warnings, as errors.
function(movarix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wimplicit-fallthrough
                                           -Werror)
endfunction()
