// Routes the typed keys of the pause edit and the two combo boxes (their text
// fields included) through the window's key handlers, and gives both combo boxes
// an empty context menu.
#pragma once

class TTrawlex;

void InstallKeyFilters(TTrawlex& form);
