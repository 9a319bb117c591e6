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
; the other side called, "done (to <addr>, ...)" when we called. binkd
; writes it at log level 2 and up, also for a failed session, which counts
; like any other. ("session closed, quitting..." follows at log level 4
; only, so it cannot end sessions.)
END_OF_SESSION 0,"] done (from "
END_OF_SESSION 0,"] done (to "
INDICATE_IN_CALL 0,"] done (from "
INDICATE_OUT_CALL 0,"] done (to "

; A restart ends whatever session was still open. binkd writes its
; "BEGIN" line at log level 4 only; below that a session cut off by a
; crash stays open until the next session line of the same process id
; or the end of the log. binkd
; also writes an empty line when it starts; empty lines are never read.
;
; Which lines need which log level (loglevel in binkd.cfg):
;   level 2: session lines, "addr:", "sent:", "rcvd:", "done (...)"
;   level 3: "SYS <system name>", "ZYZ <sysop>"
;   level 4: "BEGIN, binkd/..."
; Errors (level 1) are not read.
PROGRAM_RESTART 0,"] BEGIN, binkd/"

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

; No speed is read. binkp runs over TCP/IP and has no line speed; the
; first flag of "NDL <flags>" is what the other side's nodelist entry
; claims for a modem, not the speed of the session. A sysop who wants that
; figure anyway can add:
;   SPEED_SIGN 0,"] NDL "
;   SPEED STRING="] NDL "+6,STRING=","
; binkp has no costs either.
