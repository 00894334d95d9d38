B E C  46 LPT1        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
