# The sanitizer build (-DTVLO_SANITIZE=ON): every library, program, test binary
# and the Jet extension module with AddressSanitizer and UBSan; undefined
# behaviour stops the program like a memory error does.
option(TVLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TVLO_SANITIZE)
  set(TVLO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${TVLO_SANITIZE_FLAGS})
  add_link_options(${TVLO_SANITIZE_FLAGS})
endif()
