# SPDX-License-Identifier: GPL-3.0-or-later
# A plain build is hardened as Debian hardens its packages: position-independent
# code, the stack protector, fortified libc calls wherever the build optimises,
# relocations made read-only and bound at load, and stack-clash and control-flow
# protection where the compiler has them. A protection that the builder's own
# flags name, on or off, is left to them; -DKESSAMOOR_HARDENING=OFF leaves all of
# them to the builder. Only ELF systems: Windows' linker has its own defaults.
option(KESSAMOOR_HARDENING "Harden the program and its modules unless CXXFLAGS say otherwise" ON)
if(NOT KESSAMOOR_HARDENING OR NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(KESSAMOOR_BUILDER_FLAGS
    " ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS} ")

# True when the builder's flags say nothing that matches PATTERN.
macro(kessamoor_builder_silent pattern result)
  if(KESSAMOOR_BUILDER_FLAGS MATCHES "${pattern}")
    set(${result} OFF)
  else()
    set(${result} ON)
  endif()
endmacro()

# Each compile option that the compiler takes, unless the builder spoke of it.
function(kessamoor_harden_compile pattern flag)
  kessamoor_builder_silent("${pattern}" silent)
  string(MAKE_C_IDENTIFIER "KESSAMOOR_HAS${flag}" has)
  if(silent)
    check_cxx_compiler_flag(${flag} ${has})
    if(${has})
      add_compile_options(${flag})
    endif()
  endif()
endfunction()

kessamoor_builder_silent("[ ,]-(f(no-)?(pie|PIE|pic|PIC)|(no-)?pie)[ ,]" pie)
if(pie)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported()
endif()
kessamoor_harden_compile("[ ]-f(no-)?stack-protector" -fstack-protector-strong)
kessamoor_harden_compile("[ ]-f(no-)?stack-clash-protection" -fstack-clash-protection)
kessamoor_harden_compile("[ ]-f(no-)?cf-protection" -fcf-protection)

# Fortified calls need the optimiser, and would hide from the sanitizers what
# they look for. A compiler that fortifies by itself is told the one level.
kessamoor_builder_silent("_FORTIFY_SOURCE" fortify)
if(fortify AND NOT KESSAMOOR_SANITIZE)
  set(KESSAMOOR_FORTIFY -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  if(KESSAMOOR_BUILDER_FLAGS MATCHES " -O([1-3sgz]|fast)? ")
    add_compile_options(${KESSAMOOR_FORTIFY})
  else()
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${KESSAMOOR_FORTIFY}>")
  endif()
endif()

kessamoor_builder_silent("-z[ ,]*(no)?relro" relro)
if(relro)
  add_link_options(LINKER:-z,relro)
endif()
kessamoor_builder_silent("-z[ ,]*(now|lazy)" now)
if(now)
  add_link_options(LINKER:-z,now)
endif()
