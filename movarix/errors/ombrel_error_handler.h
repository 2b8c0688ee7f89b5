/* The C interface of an external error handler, the optional component registered as
 * "OmbrelErrorHandler.ErrorHandler". A handler is a shared library that exports
 *
 *   int32_t OmbrelErrorHandler_RaiseError(const char* hostExePath, const OmbrelAppInfo* app,
 *                                         int32_t* number, const char** description,
 *                                         const char** procName, int32_t* lineNr,
 *                                         const char** moduleKind, const char** moduleName);
 *
 * and returns 0 when it has taken care of the report (the library then shows no message box),
 * anything else when it failed. The arguments after `app` are passed by reference; the library
 * does not read them back. Strings are UTF-8 and live for the duration of the call.
 *
 * Registration: the file "$XDG_CONFIG_HOME/ombrel/components/OmbrelErrorHandler.ErrorHandler"
 * ("$HOME/.config" when XDG_CONFIG_HOME is unset) holds the handler's absolute path on its first
 * line. The library loads the handler for each report and unloads it afterwards. */
#ifndef MOVARIX_ERRORS_OMBREL_ERROR_HANDLER_H
#define MOVARIX_ERRORS_OMBREL_ERROR_HANDLER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's application information. */
typedef struct OmbrelAppInfo {
  const char* Title;    /* "Movarix" */
  const char* Path;     /* the folder of the library file */
  const char* FileName; /* the library file's name */
  int32_t Major;
  int32_t Minor;
  int32_t Revision;
} OmbrelAppInfo;

typedef int32_t (*OmbrelErrorHandlerRaiseError)(const char* hostExePath, const OmbrelAppInfo* app,
                                                int32_t* number, const char** description,
                                                const char** procName, int32_t* lineNr,
                                                const char** moduleKind, const char** moduleName);

#define OMBREL_ERROR_HANDLER_NAME "OmbrelErrorHandler.ErrorHandler"
#define OMBREL_ERROR_HANDLER_ENTRY "OmbrelErrorHandler_RaiseError"

#ifdef __cplusplus
}
#endif

#endif
