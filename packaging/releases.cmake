# The releases of the package changelog as AppStream <release> elements, newest first:
# tessellor_releases(CHANGELOG OUTPUT_VARIABLE). Each entry gives its version, the date of its
# trailer line and its items as a list.

# Appends the item being read, if any, to `items` as one list element.
macro(tessellor_end_item)
    if(item)
        string(REPLACE "&" "&amp;" item "${item}")
        string(REPLACE "<" "&lt;" item "${item}")
        string(REPLACE ">" "&gt;" item "${item}")
        string(APPEND items "          <li>${item}</li>\n")
    endif()
    set(item "")
endmacro()

function(tessellor_releases changelog out)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    file(STRINGS ${changelog} lines)
    set(releases "")
    set(item "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
            set(version ${CMAKE_MATCH_1})
            set(items "")
        elseif(line MATCHES "^  \\* (.*)$")
            set(text "${CMAKE_MATCH_1}")
            tessellor_end_item()
            set(item "${text}")
        elseif(line MATCHES "^    (.*)$")
            string(APPEND item " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
            set(day ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_3})
            list(FIND months ${CMAKE_MATCH_2} month)
            math(EXPR month "${month} + 1")
            string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
            string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
            tessellor_end_item()
            string(APPEND releases
                "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
                "    </release>\n")
        endif()
    endforeach()
    set(${out} "${releases}" PARENT_SCOPE)
endfunction()
