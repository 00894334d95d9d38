A U F 123 COM2        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
Lake Spot            44,05  72,30  5
Zone Four            44,05  72,30  4
Zone Eleven          44,05  72,30 11
Too North            46,30  72,30  5
Too East             44,05  70,59  5
Odd Minutes          44,75  73,02 10
   Padded Name       43,58  73,02  6
