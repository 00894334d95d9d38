A U B  46 LPT1        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
One                  44,10  72,10  5
Two                  44,20  72,20  7
Three                44,30  72,30  9
