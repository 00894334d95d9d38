C I Q  46 LPT1        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
