// Draws the charts of the diagram pages with Chart.js. A page passes its data as JSON (texts,
// separators and the stored value rows); this script places the values on their months
// or days, scales the value axes and formats the labels with the user's separators.
"use strict";

var TavirDiagramme = (function () {
    var GRAU = "rgb(128, 128, 128)";
    var ROT = "rgb(255, 0, 0)";
    // Chart.js sizes fonts in pixels: 12 pt are 16 px.
    var TITEL_12PT = { size: 16 };

    function runde2(x) {
        return Math.round(x * 100) / 100;
    }

    // Decimal places of a value as stored (a double holds at most a few of them exactly).
    function stellen(wert) {
        for (var n = 0; n < 6; ++n) {
            var faktor = Math.pow(10, n);
            if (Math.round(wert * faktor) / faktor === wert) {
                return n;
            }
        }
        return 6;
    }

    function stellenAller(werte) {
        return Math.max.apply(null, werte.map(stellen));
    }

    // "###.###.##0,00" with the page's separators: groups of three, two decimals.
    function zahlformat(dezimal, tausender) {
        return function (wert) {
            var teile = Math.abs(wert).toFixed(2).split(".");
            var ganz = teile[0].replace(/\B(?=(\d{3})+$)/g, tausender);
            var negativ = wert < 0 && Number(teile[0] + "." + teile[1]) !== 0;
            return (negativ ? "-" : "") + ganz + dezimal + teile[1];
        };
    }

    // The plotted value of a row: the stored value, or for a level below the measuring point the
    // absolute level mph minus value; null when it cannot be plotted.
    function wertDerZeile(zeile, absolut) {
        if (typeof zeile.wert !== "number") {
            return null;
        }
        if (!absolut) {
            return zeile.wert;
        }
        if (typeof zeile.mph !== "number") {
            return null;
        }
        // At the operands' precision: 450 - 37,7 is 412,3 and not 412,29999999999995.
        var faktor = Math.pow(10, stellenAller([zeile.mph, zeile.wert]));
        return (Math.round(zeile.mph * faktor) - Math.round(zeile.wert * faktor)) / faktor;
    }

    function istSchaltjahr(jahr) {
        return jahr % 4 === 0 && (jahr % 100 !== 0 || jahr % 400 === 0);
    }

    function monatslaengen(jahr) {
        var februar = Number.isInteger(jahr) && istSchaltjahr(jahr) ? 29 : 28;
        return [31, februar, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
    }

    function monatsIndex(zeile) {
        return Number.isInteger(zeile.m) && zeile.m >= 1 && zeile.m <= 12 ? zeile.m - 1 : -1;
    }

    // Day of the year counted from 0; -1 for a date the year does not have.
    function tagesIndex(zeile, laengen) {
        var monat = monatsIndex(zeile);
        if (monat < 0 || !Number.isInteger(zeile.t) || zeile.t < 1 || zeile.t > laengen[monat]) {
            return -1;
        }
        var index = zeile.t - 1;
        for (var vorher = 0; vorher < monat; ++vorher) {
            index += laengen[vorher];
        }
        return index;
    }

    // Every slot starts without a value; each plottable row sets its slot, a later row wins.
    function reihe(anzahl, zeilen, absolut, indexDerZeile) {
        var werte = new Array(anzahl).fill(null);
        zeilen.forEach(function (zeile) {
            var index = indexDerZeile(zeile);
            var wert = wertDerZeile(zeile, absolut);
            if (index >= 0 && wert !== null) {
                werte[index] = wert;
            }
        });
        return werte;
    }

    function gezeichnet(werte) {
        return werte.filter(function (wert) {
            return wert !== null;
        });
    }

    // The mean, summed in whole units of the values' last decimal place: a sum of doubles drifts
    // (365 times 412,3 makes 412,30000000000024), a sum of integers does not, so a series that
    // never changes has its value as mean.
    function mittelwert(vorhanden) {
        var faktor = Math.pow(10, stellenAller(vorhanden));
        var summe = vorhanden.reduce(function (a, b) {
            return a + Math.round(b * faktor);
        }, 0);
        return summe / vorhanden.length / faktor;
    }

    function mittelwertReihe(werte) {
        var vorhanden = gezeichnet(werte);
        var mittel = vorhanden.length ? mittelwert(vorhanden) : null;
        return werte.map(function () {
            return mittel;
        });
    }

    // Step of a range d: a quarter, half or whole power of ten below it.
    function schrittweite(d) {
        var p = Math.pow(10, Math.floor(Math.log10(d)));
        var verhaeltnis = d / p;
        return verhaeltnis <= 2.5 ? 0.25 * p : verhaeltnis <= 5 ? 0.5 * p : p;
    }

    // An axis from unten to oben in steps of t, rounded to two places like the labels; null (the
    // axis scales itself) when rounding leaves no range.
    function teilung(unten, oben, t) {
        var minimum = runde2(unten);
        var maximum = runde2(oben);
        var teile = runde2((maximum - minimum) / t);
        if (!(maximum > minimum) || !(teile > 0)) {
            return null;
        }
        return { min: minimum, max: maximum, schritt: (maximum - minimum) / teile };
    }

    function grenzen(werte) {
        return { min: Math.min.apply(null, werte), max: Math.max.apply(null, werte) };
    }

    // Value axis of one quantity: null when it scales itself.
    function skala(werte) {
        var g = werte.length ? grenzen(werte) : { min: 0, max: 0 };
        if (g.min === g.max) {
            return null;
        }
        var t = schrittweite(g.max - g.min);
        return teilung(Math.floor(g.min / t) * t - t, Math.ceil(g.max / t) * t, t);
    }

    // Axis of the level comparison: the range is first stretched by its own width, downwards
    // (richtung -1, the levels keep to the upper half) or upwards (+1, the pumping rate keeps to
    // the lower half).
    function gedehnteSkala(werte, richtung) {
        var g = grenzen(werte);
        if (g.min === g.max) {
            return null;
        }
        var breite = g.max - g.min;
        var unten = richtung < 0 ? g.min - breite : g.min;
        var oben = richtung > 0 ? g.max + breite : g.max;
        var t = schrittweite(oben - unten);
        return teilung(Math.floor(unten / t) * t - t, Math.ceil(oben / t) * t + t, t);
    }

    function wendeSkalaAn(achse, s) {
        if (s) {
            achse.min = s.min;
            achse.max = s.max;
            achse.ticks.stepSize = s.schritt;
        }
    }

    function werteachse(format, titel, position) {
        return {
            position: position,
            title: titel ? { display: true, text: titel } : { display: false },
            grid: { color: GRAU, lineWidth: 1 },
            ticks: { callback: format }
        };
    }

    function grundoptionen(format) {
        return {
            animation: false,
            responsive: true,
            maintainAspectRatio: false,
            plugins: {
                legend: { display: false },
                tooltip: {
                    callbacks: {
                        label: function (context) {
                            return context.dataset.label + ": " + format(context.parsed.y);
                        }
                    }
                }
            },
            scales: {
                // Category axis: tick marks outside, no grid lines across the chart.
                x: { grid: { drawOnChartArea: false } }
            }
        };
    }

    function mittelwertLinie(werte, breite) {
        return {
            type: "line",
            label: "\u00d8",
            data: mittelwertReihe(werte),
            borderColor: ROT,
            backgroundColor: ROT,
            borderWidth: breite,
            borderDash: [6, 4],
            pointRadius: 0,
            pointHoverRadius: 0,
            order: 0
        };
    }

    function mengenDiagramm(seite, diagramm, kategorien, werte, datensatz, mittelBreite) {
        var format = zahlformat(seite.dezimal, seite.tausender);
        var optionen = grundoptionen(format);
        optionen.plugins.title = { display: true, text: diagramm.name, font: TITEL_12PT };
        optionen.scales.y = werteachse(format, diagramm.name, "left");
        wendeSkalaAn(optionen.scales.y, skala(gezeichnet(werte)));
        datensatz.label = diagramm.name;
        datensatz.data = werte;
        datensatz.order = 1;
        return {
            optionen: optionen,
            datensaetze: [datensatz, mittelwertLinie(werte, mittelBreite)],
            kategorien: kategorien
        };
    }

    function zeichne(canvasId, typ, aufbau) {
        return new Chart(document.getElementById(canvasId), {
            type: typ,
            data: { labels: aufbau.kategorien, datasets: aufbau.datensaetze },
            options: aufbau.optionen
        });
    }

    // One quantity's monthly values as bars with their mean.
    function monatswerte(seite, canvasId, diagramm) {
        var werte = reihe(12, diagramm.zeilen, diagramm.absolut, monatsIndex);
        var balken = { type: "bar", backgroundColor: "rgb(30, 144, 255)" };
        zeichne(canvasId, "bar", mengenDiagramm(seite, diagramm, seite.monate, werte, balken, 1));
    }

    // One quantity's daily values over the year as a line with square markers and its mean.
    function tageswerte(seite, canvasId, diagramm) {
        var laengen = monatslaengen(seite.jahr);
        var kategorien = [];
        var tage = [];
        laengen.forEach(function (laenge, monat) {
            for (var tag = 1; tag <= laenge; ++tag) {
                // Only the first day of a month carries a label: the month's short name.
                kategorien.push(tag === 1 ? seite.monate[monat] : "");
                tage.push(("0" + tag).slice(-2) + "." + ("0" + (monat + 1)).slice(-2) + ".");
            }
        });
        var werte = reihe(kategorien.length, diagramm.zeilen, diagramm.absolut, function (zeile) {
            return tagesIndex(zeile, laengen);
        });
        var linie = {
            type: "line",
            borderColor: "rgb(0, 0, 139)",
            backgroundColor: "rgb(0, 0, 139)",
            borderWidth: 2,
            pointStyle: "rect",
            pointRadius: 2,
            spanGaps: false
        };
        var aufbau = mengenDiagramm(seite, diagramm, kategorien, werte, linie, 2);
        var x = aufbau.optionen.scales.x;
        x.ticks = { autoSkip: false, minRotation: 90, maxRotation: 90 };
        x.grid.tickColor = function (context) {
            return kategorien[context.index] ? GRAU : "transparent";
        };
        aufbau.optionen.plugins.tooltip.callbacks.title = function (elemente) {
            return elemente.length ? tage[elemente[0].dataIndex] : "";
        };
        zeichne(canvasId, "line", aufbau);
    }

    // The well's levels on the left axis, its pumping rate on the right one.
    function wasserstandvergleich(seite, canvasId, diagramm) {
        var format = zahlformat(seite.dezimal, seite.tausender);
        var aussehen = [
            { farbe: "rgb(0, 0, 255)", punkt: "circle", achse: "y" },
            { farbe: "rgb(0, 150, 0)", punkt: "rect", achse: "y" },
            { farbe: ROT, punkt: "rectRot", achse: "y1" }
        ];
        var datensaetze = diagramm.reihen.map(function (r, i) {
            return {
                label: r.name,
                data: reihe(12, r.zeilen, r.absolut, monatsIndex),
                yAxisID: aussehen[i].achse,
                borderColor: aussehen[i].farbe,
                backgroundColor: aussehen[i].farbe,
                borderWidth: 1,
                pointStyle: aussehen[i].punkt,
                pointRadius: 5,
                spanGaps: false
            };
        });
        var optionen = grundoptionen(format);
        optionen.plugins.legend = { display: true, onClick: function () {} };
        var links = werteachse(format, diagramm.achseLinks, "left");
        links.title.color = "black";
        var rechts = werteachse(format, diagramm.achseRechts, "right");
        rechts.title.color = ROT;
        rechts.grid = { drawOnChartArea: false };
        optionen.scales.y = links;
        optionen.scales.y1 = rechts;
        [
            { achse: links, werte: datensaetze[0].data.concat(datensaetze[1].data), richtung: -1 },
            { achse: rechts, werte: datensaetze[2].data, richtung: 1 }
        ].forEach(function (achse) {
            var werte = gezeichnet(achse.werte);
            if (werte.length) {
                wendeSkalaAn(achse.achse, gedehnteSkala(werte, achse.richtung));
            } else {
                achse.achse.ticks.display = false;
            }
        });
        zeichne(canvasId, "line",
                { optionen: optionen, datensaetze: datensaetze, kategorien: seite.monate });
    }

    return {
        monatswerte: monatswerte,
        tageswerte: tageswerte,
        wasserstandvergleich: wasserstandvergleich
    };
})();
