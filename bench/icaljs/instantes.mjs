// Prints every event of the iCalendar files given as "UID START END SECONDS" (UTC, ISO 8601), as
// ical.js (the engine of a widely used desktop mail client) reads them: each file's own
// VTIMEZONE decides the offsets, as it does in that client.
//
// usage: NODE_PATH=<folder with node_modules> node instantes.mjs FILE.ics...
import { createRequire } from "node:module";
import fs from "node:fs";

const require = createRequire(import.meta.url);
const ICAL = require("ical.js");

for (const ruta of process.argv.slice(2)) {
  const cal = new ICAL.Component(ICAL.parse(fs.readFileSync(ruta, "utf8")));
  for (const vtz of cal.getAllSubcomponents("vtimezone")) {
    ICAL.TimezoneService.register(new ICAL.Timezone(vtz));
  }
  for (const c of cal.getAllSubcomponents("vevent")) {
    const ev = new ICAL.Event(c);
    if (c.getFirstPropertyValue("status") === "CANCELLED") continue;
    const a = ev.startDate, b = ev.endDate;
    const utc = (t) => (t.isDate ? t.toString() : t.toJSDate().toISOString().replace(".000", ""));
    const segundos = b.toUnixTime() - a.toUnixTime();
    console.log(`${ev.uid} ${utc(a)} ${utc(b)} ${segundos}`);
  }
  for (const vtz of cal.getAllSubcomponents("vtimezone")) {
    ICAL.TimezoneService.remove(vtz.getFirstPropertyValue("tzid"));
  }
}
