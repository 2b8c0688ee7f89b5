/* File name patterns on Windows, where the C library has no fnmatch: "*" matches any run of
 * characters, "?" any one character, everything else itself. Letters match in either case, as
 * the file system finds them. With FNM_PERIOD a leading "." must be matched by a "." of the
 * pattern. Returns 0 for a match and FNM_NOMATCH otherwise. */
#ifndef MOVARIX_WIN32_FNMATCH_H
#define MOVARIX_WIN32_FNMATCH_H

#define FNM_NOMATCH 1
#define FNM_PERIOD 4

#ifdef __cplusplus
extern "C" {
#endif

static inline int movarix_fold_case(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

static inline int fnmatch(const char* pattern, const char* name, int flags) {
  const char* star = 0; /* the last "*" seen, and where in the name it began to match */
  const char* resume = 0;
  if ((flags & FNM_PERIOD) && name[0] == '.' && pattern[0] != '.') return FNM_NOMATCH;
  while (*name != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' ||
               (*pattern != '\0' && movarix_fold_case((unsigned char)*pattern) ==
                                        movarix_fold_case((unsigned char)*name))) {
      ++pattern;
      ++name;
    } else if (star != 0) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return FNM_NOMATCH;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0' ? 0 : FNM_NOMATCH;
}

#ifdef __cplusplus
}
#endif

#endif
