# Sourced by the scripts that run Wine. Wine names its programs' files on the Linux side in the
# charset of the locale: without a UTF-8 one (no locale at all, as on a fresh machine), a Windows
# name with letters beyond ASCII ("Sessão de experimento.lnk", a participant's "João") becomes
# another name there. The charset alone is set, so that the locale's forms (dates, times) stay.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then
  if [[ -n "${LC_ALL:-}" ]]; then export LC_ALL=C.UTF-8; else export LC_CTYPE=C.UTF-8; fi
fi
