# Groups the self cost of callgrind_annotate --inclusive=no output into what it is spent on,
# and lists the top functions; both per relayed message. Variables: messages, title; with
# inclusive=1 it reads --inclusive=yes output and prints the cost of a few call paths instead.

function category(fn, obj) {
    if (fn ~ /^(malloc|free|realloc|calloc|cfree|_int_malloc|_int_free|_int_realloc|malloc_consolidate|unlink_chunk|tcache_|__libc_malloc|__libc_free|operator new|operator delete)/ ||
        fn ~ /^(QArrayData::|qCalculateBlockSize|qCalculateGrowingBlockSize|QByteArray::reallocData|QString::reallocData)/)
        return "allocation: malloc/free and Qt's array allocation"
    if (obj ~ /\/Vxsd$/) return "our code (the Vxsd binary)"
    if (fn ~ /^(__offtime|__tzfile_compute|__tz_convert|__tz_compute|tzset|__tzset|getenv|localtime|__localtime|QDateTime|QTime|QDate|QTimeZone|QLocalTime)/)
        return "time stamp: QDateTime and localtime (getenv TZ)"
    if (fn ~ /^(QRingBuffer|QIODevice|QIODevicePrivate|QRingChunk)/)
        return "Qt I/O buffers: QIODevice and QRingBuffer"
    if (obj ~ /libQt6Network/) return "Qt network: QAbstractSocket and the native socket engine"
    if (fn ~ /^(QSocketNotifier|QEventDispatcher|QMetaObject|QObject|QCoreApplication|QMetaCallEvent|QThreadData|QEventLoop|QPostEvent|QtPrivate::QSlotObject|QObjectPrivate|QBasicTimer|QTimer)/ ||
        obj ~ /libglib/)
        return "Qt event loop, notifiers and signals (with GLib)"
    if (fn ~ /^(QByteArray|QtPrivate::findByteArray|QByteArrayView|QtPrivate::|QString|QList)/)
        return "Qt byte arrays and strings"
    if (obj ~ /libQt6Core/) return "Qt core, other (unnamed internals)"
    if (fn ~ /(memcpy|memmove|memset|memcmp|memchr|strlen|strchr|strcmp|__memcpy|__memmove|__memset|__memchr|__strlen|__strchr)/)
        return "libc memory and string functions"
    if (obj ~ /libc\.so/) return "libc, other (system call wrappers, locks)"
    return "other"
}

function path(label, pattern) {
    paths[++pathCount] = label
    pathPattern[pathCount] = pattern
}

BEGIN {
    path("a message read and handled (InboundHandler::handleArrival)", "^voxen::InboundHandler::handleArrival\\(")
    path("  reading it (QtSocketEndpoint::getData, readAll)", "^voxen::QtSocketEndpoint::getData\\(")
    path("  the public relay (Delivery::relayPublic)", "^voxen::Delivery::relayPublic\\(")
    path("    cutting lines (wire::splitLines)", "^voxen::wire::splitLines\\(")
    path("    the time stamp (QDateTime::currentDateTime)", "^QDateTime::currentDateTime\\(")
    path("    queueing to every client (Delivery::broadcast)", "^voxen::Delivery::broadcast\\(")
    path("      QtSocketEndpoint::sendData", "^voxen::QtSocketEndpoint::sendData\\(")
    path("      QAbstractSocket::writeData", "^QAbstractSocket::writeData\\(")
    path("QSocketNotifier::setEnabled (notifiers on and off)", "^QSocketNotifier::setEnabled\\(")
    path("the event queue (EventQueue::drain)", "^voxen::EventQueue::drain\\(")
    path("the event loop (QEventDispatcherGlib::processEvents)", "^QEventDispatcherGlib::processEvents\\(")
}

inclusive && /^ *[0-9][0-9,]* \( *[0-9.]+%\)  / {
    ir = $1
    gsub(",", "", ir)
    rest = $0
    sub(/^ *[0-9][0-9,]* \( *[0-9.]+%\)  /, "", rest)
    if (rest == "PROGRAM TOTALS") {
        total = ir + 0
        next
    }
    sub(/ \[[^]]*\]$/, "", rest)
    fn = substr(rest, index(rest, ":") + 1)
    for (i = 1; i <= pathCount; i++) {
        if (!(i in pathIr) && fn ~ pathPattern[i]) pathIr[i] = ir + 0
    }
    next
}

/^ *[0-9][0-9,]* \( *[0-9.]+%\)  / {
    ir = $1
    gsub(",", "", ir)
    ir += 0
    rest = $0
    sub(/^ *[0-9][0-9,]* \( *[0-9.]+%\)  /, "", rest)
    if (rest == "PROGRAM TOTALS") {
        total = ir
        next
    }
    obj = ""
    if (match(rest, / \[[^]]*\]$/)) {
        obj = substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, 1, RSTART - 1)
    }
    fn = substr(rest, index(rest, ":") + 1)
    c = category(fn, obj)
    if (!(c in sum)) order[++categories] = c
    sum[c] += ir
    counted += ir
    if (++functions <= 15) {
        top[functions] = fn
        topIr[functions] = ir
    }
}

END {
    if (total == 0) {
        print "callgrind: no profile"
        exit
    }
    per = messages > 0 ? messages : 1
    if (inclusive) {
        printf "  %-58s %8s %12s\n", "call path, inclusive", "share", "per message"
        for (i = 1; i <= pathCount; i++) {
            if (i in pathIr) {
                printf "  %-58s %7.1f%% %12.0f\n", paths[i], 100 * pathIr[i] / total,
                    pathIr[i] / per
            }
        }
        exit
    }
    printf "%s\n", title
    printf "  %.0f instructions in all, %d messages: %.0f per message (start-up included)\n\n",
        total, messages, total / per
    printf "  %-58s %8s %12s\n", "spent on", "share", "per message"
    # Largest first; a handful of categories, so a simple selection is enough.
    for (i = 1; i <= categories; i++) done[i] = 0
    for (k = 1; k <= categories; k++) {
        best = 0
        for (i = 1; i <= categories; i++) {
            if (!done[i] && (best == 0 || sum[order[i]] > sum[order[best]])) best = i
        }
        done[best] = 1
        printf "  %-58s %7.1f%% %12.0f\n", order[best], 100 * sum[order[best]] / total,
            sum[order[best]] / per
    }
    if (total > counted) {
        printf "  %-58s %7.1f%% %12.0f\n", "below callgrind_annotate's threshold",
            100 * (total - counted) / total, (total - counted) / per
    }
    printf "\n  top functions by self cost                                   share  per message\n"
    for (i = 1; i <= functions && i <= 15; i++) {
        name = top[i]
        if (length(name) > 58) name = substr(name, 1, 55) "..."
        printf "  %-58s %7.1f%% %12.0f\n", name, 100 * topIr[i] / total, topIr[i] / per
    }
}
