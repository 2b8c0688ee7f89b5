// Draws on a surface of the headless host and reports a failure through the failure rule.
#include <movarix/errors/failure.h>
#include <movarix/headless/headless_host.h>

#include <cstdio>

int main() {
  movarix::headless::HeadlessHost host;
  movarix::host::Surface surface(host.Env());
  surface.SetSize(4, 4);
  surface.Line(0, 1, 4, 1, movarix::RGB(1, 2, 3));
  movarix::errors::Procedure p({"Klassenmodul", "Consumer"}, "Main");
  p(10, [] { movarix::Raise(movarix::ErrorNumber::Overflow); });
  const bool ok = surface.Pixel(3, 1) == movarix::RGB(1, 2, 3) && host.MessageBoxes().size() == 1;
  std::puts(ok ? "consumer ok" : "consumer FAILED");
  return ok ? 0 : 1;
}
