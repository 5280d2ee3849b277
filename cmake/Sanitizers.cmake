# The sanitizer build (-DTVLO_SANITIZE=ON): every library, program, test binary
# and the Jet extension module with AddressSanitizer and UBSan; undefined
# behaviour stops the program like a memory error does (float-cast-overflow is
# not part of GCC's "undefined" set: named on its own).
option(TVLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TVLO_SANITIZE)
  set(TVLO_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${TVLO_SANITIZE_FLAGS})
  add_link_options(${TVLO_SANITIZE_FLAGS})
  # GCC's flow analysis warns wrongly about the instrumented std::regex
  # internals; the plain build keeps this warning.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
