# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DADDRESS=... -P homepage_setting_test.cmake: fails when the address would be refused.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/homepage.cmake)
tarvenzo_check_home_page("${ADDRESS}")
