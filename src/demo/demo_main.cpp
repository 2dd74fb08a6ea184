// A small demonstration of the platform layer until the game exists.
#include "platform/window.h"

int main() {
  tavixunit::CreateMainWindow("Velmora platform demo", 1000, 760, 0);
  return 0;
}
