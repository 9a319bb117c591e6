; AmiBinkD, the Amiga port of binkd.
;
; Serves the logs of AmiBinkD, in binkd's layout, at log level 2 or higher:
;   + 05 Jan 10:00:00 [1] incoming session with 192.0.2.5
; What differs from binkd.msd: one task id stands on every line (the port
; runs one session at a time), so sessions are not told apart by it;
; versions up to 10.15 write no "done" line, so a session also ends at the
; next session line, its duration then running to its last line; "rcvd:"
; lines carry no address; an extra "<name> -> <path>" line per received
; file is passed over.
;
; Use it with:
;   MAILERLOG binkd.log MSDFILE=/usr/share/norvek/msd/amibinkd.msd TASKNR=1 CREATE=<year>
; CREATE= gives the year of the log's first line (the log has none);
; TASKNR= the line the sessions count for.
;
; What it reads: sessions, direction, the main address (for an outgoing
; session the one called, from its "done (to" line), system and sysop
; names (log level 3), file sizes, the number of files, durations, the
; outcome from the "done" line ("OK" or "failed") with the last error
; line ("?") of the session as the reason, and calls that never became
; a session ("connection to <addr> failed: ...") as failed calls.
; What it cannot: torn lines (two lines written into each other) lose
; what they carried and are warned about when their date is spoilt;
; lines whose time goes back are read in log order; a session without a
; "done" line has no outcome and counts as successful, and counts as
; incoming when its session line does not give the direction.

DATE_IN_EACH_LINE
DATE_DAY 3
DATE_MONTH 6,3
TIME 10,8

CONNECT_IN_CALL 0,"] incoming session with "
CONNECT_IN_CALL 0,"] session with "
CONNECT_OUT_CALL 0,"] outgoing session with "

END_OF_SESSION 0,"] done (from "
END_OF_SESSION 0,"] done (to "
INDICATE_IN_CALL 0,"] done (from "
INDICATE_OUT_CALL 0,"] done (to "

; Versions without a "done" line tell no outcome: such a session is not
; taken for failed.
SESSION_OK 0,", OK, S/R: "
SESSION_FAILED 0,", failed, S/R: "
FAIL_REASON_SIGN 1,"?"
FAIL_REASON STRING="] "+2,EOL

CALLED_AKA_SIGN 0,"] done (to "
CALLED_AKA STRING="] done (to "+11,STRING=","

CALL_SIGN 0,"] call to "
CALL_AKA STRING="] call to "+10,EOL
CALL_FAILED_SIGN 0,"] connection to "
CALL_FAILED_AKA STRING="] connection to "+16,STRING=" failed"
CALL_FAILED_REASON STRING=": "+2,EOL

PROGRAM_RESTART 0,"] BEGIN, binkd/"

CALCULATE_DURATION

AKA_SIGN 0,"] addr: "
AKA STRING="] addr: "+8,EOL
SYSTEM_NAME_SIGN 0,"] SYS "
SYSTEM_NAME STRING="] SYS "+6,EOL
SYSOP_NAME_SIGN 0,"] ZYZ "
SYSOP_NAME STRING="] ZYZ "+6,EOL

; "rcvd: <name> (<size>, <cps> CPS)" (no address) and
; "sent: <path> (<size>, <cps> CPS, <addr>)".
FILE_IN_SIZE_SIGN 0,"] rcvd: "
FILE_IN_SIZE STRING=" ("+2,STRING=", "
FILE_OUT_SIZE_SIGN 0,"] sent: "
FILE_OUT_SIZE STRING=" ("+2,STRING=", "
FILE_IN_COUNT_SIGN 0,"] rcvd: "
FILE_OUT_COUNT_SIGN 0,"] sent: "
