B O B  46 LPT1        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
Lake Winni           43,36  71,20  5
Far Away             46,30  72,15  5
