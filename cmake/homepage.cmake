# SPDX-License-Identifier: GPL-3.0-or-later
# The home-page setting becomes a C++ string: accept only an http(s) address made of the
# characters an address may hold, none of which can end the string or escape from it. Empty is
# no address: the picture opens an About box.
function(tarvenzo_check_home_page address)
    set(host "[A-Za-z0-9.-]+(:[0-9]+)?")
    set(path "[A-Za-z0-9._~!$&'()*+,;=:@%/?#-]*")
    if(NOT address STREQUAL "" AND NOT address MATCHES "^https?://${host}(/${path})?$")
        message(FATAL_ERROR "TARVENZO_HOME_PAGE must be an http:// or https:// address without "
                            "quotes, backslashes or blanks, such as https://example.org/~author/; "
                            "got: ${address}")
    endif()
endfunction()
