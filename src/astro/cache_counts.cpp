#include "astro/cache_counts.h"

namespace qb::astro {

CacheCounts& cacheCounts() {
  thread_local CacheCounts counts;
  return counts;
}

}  // namespace qb::astro
