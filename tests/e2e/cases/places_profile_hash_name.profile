C M C  46 LPT1        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
Lake Spot            44,05  72,30  5
Bass Cove            43,58  73,02 10
#1 Hole              44,30  72,00  6
