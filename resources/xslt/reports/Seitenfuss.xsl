<?xml version="1.0" encoding="UTF-8"?>
<!--
  The feet of a printed report: one A4 page per printed page, blank but for its foot (the file
  name or "unbenannt", the date, "Seite N von M"). Printed without margins and laid over the
  report's pages, so that the numbers count across the whole document however it was printed.
  The input document is not read.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="Seitenrahmen.xsl"/>

  <!-- The number of printed pages, and the date of printing as it is shown. -->
  <xsl:param name="p_Seitenzahl" select="1"/>
  <!-- The feet written: pages p_Von to p_Bis (a part of the document printed on its own). -->
  <xsl:param name="p_Von" select="1"/>
  <xsl:param name="p_Bis" select="$p_Seitenzahl"/>
  <xsl:param name="p_Datum" select="''"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="Seitenrechte"/>
        <title></title>
        <style type="text/css">
@page { size: A4; margin: 0; }
BODY { margin: 0; font-family: Arial, Helvetica, "Liberation Sans", "DejaVu Sans", sans-serif; font-size: 8pt; }
DIV.seite { position: relative; height: 291mm; break-after: page; }
DIV.seite:last-child { break-after: auto; }
DIV.fuss { position: absolute; left: 10mm; right: 10mm; bottom: 0; display: flex; gap: 5mm;
           border-top: 0.5pt solid #C0C0C0; padding-top: 1mm; }
SPAN.datei { flex: 1; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
</style>
      </head>
      <body>
        <xsl:call-template name="Seiten">
          <xsl:with-param name="Von" select="$p_Von"/>
          <xsl:with-param name="Bis" select="$p_Bis"/>
        </xsl:call-template>
      </body>
    </html>
  </xsl:template>

  <!-- The pages Von to Bis, halved at every step so that a thousand pages stay shallow. -->
  <xsl:template name="Seiten">
    <xsl:param name="Von"/>
    <xsl:param name="Bis"/>
    <xsl:choose>
      <xsl:when test="$Von = $Bis">
        <div class="seite">
          <div class="fuss">
            <span class="datei">
              <xsl:choose>
                <xsl:when test="$p_Dateiname != ''"><xsl:value-of select="$p_Dateiname"/></xsl:when>
                <xsl:otherwise>unbenannt</xsl:otherwise>
              </xsl:choose>
            </span>
            <span><xsl:value-of select="$p_Datum"/></span>
            <span>Seite <xsl:value-of select="$Von"/> von <xsl:value-of select="$p_Seitenzahl"/></span>
          </div>
        </div>
      </xsl:when>
      <xsl:when test="$Von &lt; $Bis">
        <xsl:variable name="Mitte" select="floor(($Von + $Bis) div 2)"/>
        <xsl:call-template name="Seiten">
          <xsl:with-param name="Von" select="$Von"/>
          <xsl:with-param name="Bis" select="$Mitte"/>
        </xsl:call-template>
        <xsl:call-template name="Seiten">
          <xsl:with-param name="Von" select="$Mitte + 1"/>
          <xsl:with-param name="Bis" select="$Bis"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
