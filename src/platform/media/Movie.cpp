/*
 * Opens a music track through the current audio backend, wrapped in a Movie.
 */
#include "platform/media/Movie.h"

MoviePtr Movie::Open(const QString& path) { return std::make_shared<Movie>(Audio().LoadMusic(path)); }
