# The program's version is the one of project(): the code gets it as a definition given to
# src/base/identity.cpp, the manual pages when they are configured. The Debian changelog names it
# too, because dpkg reads the version there; its newest entry must name this one.

set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]+)\\)" newest_entry "${newest_entry}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog begins with version '${CMAKE_MATCH_1}', "
        "but project() names ${PROJECT_VERSION}: add a changelog entry for ${PROJECT_VERSION}")
endif()
