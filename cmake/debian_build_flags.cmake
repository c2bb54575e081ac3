# The hardening flags Debian builds its packages with, as dpkg-buildflags gives them: stack
# protector, fortified C library calls, format checks, read-only relocations, immediate binding
# (PIE is the compiler's default there). tessellor_harden(TARGET...) gives them to the targets
# the packages ship. The build type keeps choosing optimisation and debug information, and a
# Debug build gets no fortified calls, which need an optimising build. Sanitizer and fuzz builds
# and machines without dpkg-buildflags build without them.
#
# dpkg-buildflags also maps the source folder to "." in the debug information; the build folder
# is mapped too, to "./build" wherever it is, and moc includes a header by its path below an
# include folder rather than by one relative to the build folder. The programs then hold no path
# of the build folder, and two builds of one source in two folders are the same bytes (the build
# ID is a hash of them).

set(TESSELLOR_HARDENING_COMPILE "")
set(TESSELLOR_HARDENING_LINK "")
function(tessellor_harden)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE ${TESSELLOR_HARDENING_COMPILE})
        target_link_options(${target} PRIVATE ${TESSELLOR_HARDENING_LINK})
    endforeach()
endfunction()

find_program(TESSELLOR_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TESSELLOR_DEBIAN_FLAGS OR TESSELLOR_SANITIZE OR TESSELLOR_FUZZ)
    return()
elseif(NOT TESSELLOR_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
    return()
endif()

function(tessellor_dpkg_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_${kind}_MAINT_STRIP=-g -O2" ${TESSELLOR_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

tessellor_dpkg_flags(CPPFLAGS cppflags)
tessellor_dpkg_flags(CXXFLAGS cxxflags)
tessellor_dpkg_flags(LDFLAGS ldflags)
set(TESSELLOR_HARDENING_COMPILE "$<$<NOT:$<CONFIG:Debug>>:${cppflags}>" ${cxxflags})
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    # After the source folder's map, which a build folder inside it also matches: the last wins.
    list(APPEND TESSELLOR_HARDENING_COMPILE -ffile-prefix-map=${PROJECT_BINARY_DIR}=./build)
endif()
set(CMAKE_AUTOMOC_PATH_PREFIX ON)
set(TESSELLOR_HARDENING_LINK ${ldflags})
