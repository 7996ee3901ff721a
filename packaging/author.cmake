include_guard(GLOBAL)

# The author's addresses and details are values of the build, shown by the information
# windows of the desktop program and of the page; the defaults name no real person and use
# example domains.
set(MONEYFALL_AUTHOR_EMAIL "quillon@example.org" CACHE STRING
    "The author's e-mail address, shown and opened as mailto:<address> in the splash window")
set(MONEYFALL_AUTHOR_WEB "http://www.example.org/quillon/" CACHE STRING
    "The web address of the author's site, scheme included, shown in the splash window")
set(MONEYFALL_AUTHOR_NAME "Q. Example" CACHE STRING "The author's name in the About window")
set(MONEYFALL_AUTHOR_BIRTHPLACE "Exampleton" CACHE STRING
    "The author's birthplace in the About window")
set(MONEYFALL_AUTHOR_BIRTH_DATE "January 1st, 1970" CACHE STRING
    "The author's birth date in the About window")
set(MONEYFALL_AUTHOR_OCCUPATION "Software developer" CACHE STRING
    "The author's occupation in the About window")
set(MONEYFALL_AUTHOR_HOBBY "LCD handhelds" CACHE STRING
    "A short text on the author's hobby in the About window")
