; binkd, the binkp mailer (Unix, Windows, OS/2 and Amiga builds).
;
; Serves the logs of binkd 0.9 and later, written at log level 2 or higher
; (loglevel in binkd.cfg). Every log level gives the same sessions, the
; same addresses, durations and byte counts; system and sysop names are
; written from log level 3 on only, so a level 2 log files every system
; under its address.
;
; Use it with:
;   MAILERLOG /var/log/binkd.log MSDFILE=/usr/share/norvek/msd/binkd.msd TASKNR=1 CREATE=<year>
; (/usr/local/share/norvek/msd/binkd.msd when installed from source; a
; relative MSDFILE= is looked up in the directory of the program).
; TASKNR= names the line the sessions count for (binkd's lines carry none).
; CREATE= gives the year of the log's first line (binkd writes no year;
; CREATE=FILE takes it from the log file, which suits rotated logs);
; later years are found where the month goes back, so a log that spans a
; New Year keeps its dates. Start a new log (or change CREATE=) when you
; cut an old log: the year always counts from the first line.
;
; A binkd log line:
;   + 20 Feb 00:54:20 [4030] outgoing session with f1.n5020.z2.binkp.net:24554 [1.2.3.4]
;   | |      |        |      the text
;   | |      |        the id of the process (Unix) or thread (Windows,
;   | |      |        OS/2) that wrote the line; one per session
;   | |      time, hh:mm:ss
;   | day and English month name
;   "!" fatal, "?" error, "+" info, "-" verbose, blank for debug
; Month names must be English. binkd before mid-2003 wrote them in the
; language of the system's locale; such logs are not read by this file.
;
; Sessions of several processes interleave; the id tells them apart, and
; each session is read to its end before the lines it passed over are read
; again. The Amiga build writes one task id for everything, but its
; sessions never overlap, so the same rules hold.

DATE_IN_EACH_LINE
DATE_DAY 3
DATE_MONTH 6,3
TIME 10,8
SESSION_ID STRING="["+1,STRING="]"

; A session starts at "incoming session with <host> [<ip>]" or "outgoing
; session with <host>:<port> [<ip>]" (binkd since 2012). Earlier versions
; wrote "session with <host> (<ip>)" for both directions; such a session
; counts as incoming until its end line tells that it was outgoing.
CONNECT_IN_CALL 0,"] incoming session with "
CONNECT_IN_CALL 0,"] session with "
CONNECT_OUT_CALL 0,"] outgoing session with "

; Every session ends with "done (from <addr>, OK|failed, S/R: ...)" when
; the other side called, "done (to <addr>, ...)" when we called, and
; "done (?, failed, ...)" when the other side never presented an address
; (port scanners, broken handshakes: common on a node open to the
; Internet). binkd writes it at log level 2 and up. ("session closed,
; quitting..." follows at log level 4 only, so it cannot end sessions.)
END_OF_SESSION 0,"] done (from "
END_OF_SESSION 0,"] done (to "
END_OF_SESSION 0,"] done (?, "
INDICATE_IN_CALL 0,"] done (from "
INDICATE_OUT_CALL 0,"] done (to "

; The outcome is in the done line: "OK" or "failed". Only the OK is
; looked for, as its first letter is rare in a log line and so cheap to
; find; a session without it has failed, "failed" in the done line or no
; done line at all (a restart cut it off). The reason is the session's
; last error line (log level 1, marked "?"): "incorrect password",
; "timeout!", "got M_BSY: ...", "rerror: ...".
SESSION_OK 0,"OK, S/R: "
UNMARKED_SESSION_FAILED
FAIL_REASON_SIGN 1,"?"
FAIL_REASON STRING="] "+2,EOL

; We called: the session counts for the node called, named in the done
; line, not for the first of the addresses the other side presents (a
; node in several networks presents them in its own order).
CALLED_AKA_SIGN 0,"] done (to "
CALLED_AKA STRING="] done (to "+11,STRING=","

; A call that never became a session: "connection to <addr>@<domain>
; failed: <reason>" (log level 1), or, from binkd 0.9, "unable to connect:
; <reason>" after "call to <addr>" (log level 2) of the same process.
CALL_SIGN 0,"] call to "
CALL_AKA STRING="] call to "+10,EOL
CALL_FAILED_SIGN 0,"] connection to "
CALL_FAILED_SIGN 0,"] unable to connect: "
CALL_FAILED_AKA STRING="] connection to "+16,STRING=" failed"
CALL_FAILED_REASON STRING=": "+2,EOL

; A restart ends whatever session was still open: "BEGIN, binkd/..." on
; Unix, "BEGIN service '<name>', binkd/..." for a Windows service and
; "BEGIN standalone, binkd/..." for a standalone start. binkd also writes
; an empty line when it starts; empty lines are never read. binkd writes
; its "BEGIN" lines at log level 4 only; below that a session cut off by
; a crash stays open until the next session line of the same process id
; or the end of the log.
;
; Which lines need which log level (loglevel in binkd.cfg):
;   level 1: the errors read as failure reasons and failed calls
;   level 2: session lines, "addr:", "call to", "sent:", "rcvd:", "done (...)"
;   level 3: "SYS <system name>", "ZYZ <sysop>"
;   level 4: "BEGIN, binkd/..."
PROGRAM_RESTART 0,"] BEGIN, binkd/"
PROGRAM_RESTART 0,"] BEGIN service "
PROGRAM_RESTART 0,"] BEGIN standalone"

; The duration is the time from the session line to the "done" line.
CALCULATE_DURATION

; "addr: 2:5020/1@fidonet", one line per address; the first is the main
; address and the one a session is filed under (the domain is dropped).
AKA_SIGN 0,"] addr: "
AKA STRING="] addr: "+8,EOL

; "SYS <system name>" and "ZYZ <sysop>" (log level 3 and up).
SYSTEM_NAME_SIGN 0,"] SYS "
SYSTEM_NAME STRING="] SYS "+6,EOL
SYSOP_NAME_SIGN 0,"] ZYZ "
SYSOP_NAME STRING="] ZYZ "+6,EOL

; "rcvd: <name> (<size>, <cps> CPS, <addr>)" and
; "sent: <path> (<size>, <cps> CPS, <addr>)", one line per file.
FILE_IN_SIZE_SIGN 0,"] rcvd: "
FILE_IN_SIZE STRING=" ("+2,STRING=", "
FILE_OUT_SIZE_SIGN 0,"] sent: "
FILE_OUT_SIZE STRING=" ("+2,STRING=", "
FILE_IN_COUNT_SIGN 0,"] rcvd: "
FILE_OUT_COUNT_SIGN 0,"] sent: "

; No speed is read. binkp runs over TCP/IP and has no line speed; the
; first flag of "NDL <flags>" is what the other side's nodelist entry
; claims for a modem, not the speed of the session. A sysop who wants that
; figure anyway can add:
;   SPEED_SIGN 0,"] NDL "
;   SPEED STRING="] NDL "+6,STRING=","
; binkp has no costs either.
