/* An external error handler for the tests: appends each report it receives to the file named
 * by MOVARIX_TEST_HANDLER_OUT and returns its exit code from MOVARIX_TEST_HANDLER_RESULT. */
#include <stdio.h>
#include <stdlib.h>

#include "movarix/errors/ombrel_error_handler.h"

int32_t OmbrelErrorHandler_RaiseError(const char* hostExePath, const OmbrelAppInfo* app,
                                      int32_t* number, const char** description,
                                      const char** procName, int32_t* lineNr,
                                      const char** moduleKind, const char** moduleName) {
  const char* out = getenv("MOVARIX_TEST_HANDLER_OUT");
  if (out != NULL) {
    FILE* f = fopen(out, "ab");
    if (f != NULL) {
      fprintf(f, "%s|%s %d.%d.%d|%d|%s|%s|%d|%s|%s\n", hostExePath, app->Title, app->Major,
              app->Minor, app->Revision, *number, *description, *procName, *lineNr, *moduleKind,
              *moduleName);
      fclose(f);
    }
  }
  const char* result = getenv("MOVARIX_TEST_HANDLER_RESULT");
  return result != NULL ? atoi(result) : 0;
}
