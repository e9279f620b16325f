/*
 * Holds the one program-wide flag, which starts false: handlers react.
 */
#include "ui/ControlsBijwerken.h"

bool ControlsBijwerken = false;
