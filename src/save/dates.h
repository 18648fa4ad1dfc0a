// The dates of the high-score table: month, day and year in local time,
// "%u-%u-%u" without leading zeros (4-6-2013), or "-" when there is none.
#pragma once

#include <cstddef>
#include <cstdint>

struct score_entry;

// Writes the local date of Unix time t into out (size bytes; 12 or more
// holds every date). A time the local-time conversion cannot represent,
// or one before year 0, gives "-". Returns out.
char* format_date(int64_t t, char* out, size_t size);

// The date column of a table row: "-" for an entry without a player (the
// defaults and erased players), else the date it was made.
char* score_date(const score_entry* e, char* out, size_t size);
