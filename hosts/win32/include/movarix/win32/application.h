/* The library's application objects for programs in C or any language that calls a C DLL
 * (movarix-win32.dll): Error's SilentError switch and the utility functions of SpEv.
 *
 * Texts and file names are UTF-8; the files hold text in the system's 8-bit code page, so a
 * text is converted on its way in and out (characters the code page lacks become '?'). A
 * failure inside a function follows the library's rule: it is logged and shown (or handed to
 * the external error handler), or skipped while SilentError is on, and the function then
 * returns MOVARIX_E_FAILED with the empty result (empty text, no items). They run on the
 * caller's thread; call them from one thread at a time (the failure rule is not locked).
 */
#ifndef MOVARIX_WIN32_APPLICATION_H
#define MOVARIX_WIN32_APPLICATION_H

#include "movarix/win32/tavrin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Error.SilentError: while TRUE, failures inside the library are skipped without a report.
 * One switch for the whole process, FALSE at start. */
MOVARIX_TAVRIN_API int WINAPI MovarixGetSilentError(BOOL* silent);
MOVARIX_TAVRIN_API int WINAPI MovarixSetSilentError(BOOL silent);

/* SpEv.TextSave: the file holds text and CR LF (created, or replaced once completely written). */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvTextSave(const char* file, const char* text);
/* SpEv.TextRead: the whole file as text (with its line ends); *text is allocated (free it with
 * MovarixFree), zero-terminated, *length its bytes (when not NULL). */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvTextRead(const char* file, char** text, int32_t* length);
/* SpEv.ListSave: one line per item (before, the item, after, CR LF); before and after may be
 * NULL for none. */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvListSave(const char* file, const char* const* items,
                                                  int32_t count, const char* before,
                                                  const char* after);
/* SpEv.ListRead: one item per line (ending at CR LF or CR); *items is an allocated array of
 * *count texts (free it with MovarixFreeList). */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvListRead(const char* file, char*** items, int32_t* count);
/* SpEv.PlayMusic: starts playing the sound file and returns at once. */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvPlayMusic(const char* file);
/* SpEv.FileExists: whether anything (a file, a folder) matches; * and ? are wildcards. */
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvFileExists(const char* file, BOOL* exists);
/* SpEv.ActiveXPTheme: the active colour scheme, one of MOVARIX_THEME_*. */
#define MOVARIX_THEME_BLUE 1
#define MOVARIX_THEME_SILVER 2
#define MOVARIX_THEME_OLIVE 3
#define MOVARIX_THEME_CLASSIC 4
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvActiveXPTheme(int32_t* theme);
/* SpEv.MouseButtonPressed: the button held (or pressed since the last query), one of
 * MOVARIX_MOUSE_*; left before right before middle. */
#define MOVARIX_MOUSE_NONE 0
#define MOVARIX_MOUSE_LEFT 1
#define MOVARIX_MOUSE_RIGHT 2
#define MOVARIX_MOUSE_MIDDLE 3
MOVARIX_TAVRIN_API int WINAPI MovarixSpEvMouseButtonPressed(int32_t* button);

/* Frees what MovarixSpEvTextRead and MovarixSpEvListRead allocated (NULL does nothing). */
MOVARIX_TAVRIN_API void WINAPI MovarixFree(void* memory);
MOVARIX_TAVRIN_API void WINAPI MovarixFreeList(char** items, int32_t count);

#ifdef __cplusplus
}
#endif

#endif
